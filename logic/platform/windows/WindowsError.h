#pragma once

#include <system_error>

namespace tavimor {

// A Windows error code (GetLastError) as an error code whose message is the system's text and
// which compares equal to the portable conditions it means (a file that exists already, a
// missing file or folder, access denied, a full disk). Windows only.
std::error_code windowsError(unsigned long code);
std::error_code lastWindowsError();  // of GetLastError()

}  // namespace tavimor
