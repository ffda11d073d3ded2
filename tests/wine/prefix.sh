#!/usr/bin/env bash
# prefix.sh create|stop: the test fixture around the Windows tests' Wine prefix.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/wine.sh"
case "${1:-}" in
    create) wine_prefix_create && wine_prefix_stop ;;
    stop) wine_prefix_stop ;;
    *) echo "usage: $0 create|stop" >&2; exit 2 ;;
esac
