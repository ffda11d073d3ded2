#include "export/ReplaceFile.h"

#include "journal/JournalFileSystem.h"

namespace tavimor {

std::error_code replaceFile(const std::string& path, std::string_view bytes) {
    std::error_code error;
    // The journal's own replace step, with a temporary name that no file of the user's has.
    JournalFileSystem::close(
        JournalFileSystem::replaceWith(path, bytes, error, JournalFileSystem::Temporary::Unique));
    return error;
}

}  // namespace tavimor
