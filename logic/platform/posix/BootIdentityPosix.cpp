/*
 * Reads the kernel's identifier for the current boot and trims a trailing newline and blanks; an
 * unreadable file gives an empty string.
 */
#include "time/BootIdentity.h"

#include <fstream>
#include <string>

namespace tavimor {

std::string bootIdentity() {
    std::ifstream file("/proc/sys/kernel/random/boot_id");
    std::string identity;
    if (!std::getline(file, identity)) return {};
    while (!identity.empty() && (identity.back() == '\n' || identity.back() == ' ')) {
        identity.pop_back();
    }
    return identity;
}

}  // namespace tavimor
