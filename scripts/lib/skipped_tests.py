"""Lists the tests that a ctest run skipped, with the reason each gave, for scripts/test.sh.

Usage: skipped_tests.py JUNIT_FILE [FAILED_LOG]

JUNIT_FILE is what `ctest --output-junit` wrote; FAILED_LOG is the run's
Testing/Temporary/LastTestsFailed.log: a test listed there failed (ctest also counts a test
whose fixture failed as not run) and is not a skip. Prints one line per skipped test,
"NAME: REASON". The reason is the test's last line starting "SKIP: "; else, for GoogleTest's
GTEST_SKIP(), the line after "Skipped"; else the last line the test printed; else what ctest
says (the skip code or the pattern matched). A missing or unreadable file prints nothing and
says so on standard error.
"""

import re
import sys
import xml.etree.ElementTree as ElementTree


def reason_of(output, ctest_message):
    lines = [line.strip() for line in output.splitlines()]
    said = [line[len("SKIP: "):] for line in lines if line.startswith("SKIP: ")]
    if said:
        return said[-1]
    for i, line in enumerate(lines[:-1]):
        if re.search(r"(^|: )Skipped$", line) and lines[i + 1]:
            return lines[i + 1]
    printed = [line for line in lines if line]
    if printed:
        return printed[-1]
    return ctest_message or "no reason given"


def failed_names(path):
    try:
        with open(path, encoding="utf-8", errors="replace") as log:
            return {line.split(":", 1)[1].strip() for line in log if ":" in line}
    except OSError:
        return set()


def main(argv):
    if len(argv) not in (2, 3):
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    try:
        suite = ElementTree.parse(argv[1]).getroot()
    except (OSError, ElementTree.ParseError) as error:
        print(f"skipped_tests.py: {argv[1]}: {error}", file=sys.stderr)
        return 1
    failed = failed_names(argv[2]) if len(argv) == 3 else set()
    for case in suite.iter("testcase"):
        skipped = case.find("skipped")
        name = case.get("name", "?")
        if skipped is None or name in failed:
            continue
        output = case.findtext("system-out") or ""
        reason = reason_of(output, skipped.get("message", ""))
        print(f"{name}: {reason}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
