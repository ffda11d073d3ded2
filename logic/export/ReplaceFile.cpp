#include "export/ReplaceFile.h"

#include "journal/JournalFileSystem.h"
#include "journal/JournalFiles.h"

namespace tavimor {

std::error_code replaceFile(const std::string& path, std::string_view bytes) {
    std::error_code error;
    // The journal's own replace step, with a temporary name that no file of the user's has.
    JournalFileSystem::close(
        JournalFiles::system().replaceWith(path, bytes, error, JournalFiles::Temporary::Unique));
    return error;
}

}  // namespace tavimor
