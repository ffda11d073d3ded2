#pragma once

#include <string>
#include <string_view>
#include <system_error>

namespace tavimor {

// Writes `bytes` as the whole content of the file at `path` (UTF-8), which is replaced whole
// or left as it was: the bytes go to a new file beside it, onto the disk, and that file then
// takes the name. Windows only (the Qt window has QSaveFile).
std::error_code replaceFile(const std::string& path, std::string_view bytes);

}  // namespace tavimor
