#pragma once

#include <string>
#include <string_view>
#include <system_error>

namespace tavimor {

// Writes `bytes` as the whole content of the file at `path` (UTF-8), which is replaced whole
// or left as it was: the bytes go to a new file beside it, under a name no file has, onto the
// disk, and that file then takes the name (JournalFiles::replaceWith, the step the
// journal puts its file right with). Both windows save the log with it (LogExport::saveTo).
// A link is followed and the file it leads to replaced; a file replaced keeps its permissions,
// and a new one gets a document's (JournalFileSystem::newDocumentPermissions).
std::error_code replaceFile(const std::string& path, std::string_view bytes);

}  // namespace tavimor
