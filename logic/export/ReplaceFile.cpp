#include "export/ReplaceFile.h"

#include <filesystem>
#include <optional>
#include <string>

#include "journal/JournalFileSystem.h"
#include "journal/JournalFiles.h"

namespace tavimor {

std::error_code replaceFile(const std::string& path, std::string_view bytes) {
    namespace fs = std::filesystem;
    std::error_code unknown;
    // A link is followed, as an editor's save follows it: the file it leads to is replaced.
    fs::path target = fs::path(std::u8string(path.begin(), path.end()));
    if (fs::is_symlink(target, unknown)) {
        const fs::path resolved = fs::canonical(target, unknown);
        if (!unknown) target = resolved;
    }
    // The file keeps its permissions; a new one gets a document's, not the journal's.
    const fs::file_status before = fs::status(target, unknown);
    const std::optional<fs::perms> permissions =
        fs::exists(before) ? std::optional<fs::perms>(before.permissions())
                           : JournalFileSystem::newDocumentPermissions();

    std::error_code error;
    // The journal's own replace step, with a temporary name that no file of the user's has.
    const std::u8string name = target.u8string();
    const std::string written(name.begin(), name.end());
    JournalFileSystem::close(
        JournalFiles::system().replaceWith(written, bytes, error, JournalFiles::Temporary::Unique));
    if (!error && permissions) fs::permissions(target, *permissions, unknown);
    return error;
}

}  // namespace tavimor
