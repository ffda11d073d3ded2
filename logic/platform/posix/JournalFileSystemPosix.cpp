/*
 * Carries out the journal's file work on POSIX with raw system calls. Handles are file descriptors
 * cast to JournalFileSystem::Handle. A failure comes back as a std::error_code built from errno,
 * either returned or passed out through a reference. A file is written through create, then append
 * and sync, and finally close. renameIsDurable reports false; syncFolder fsyncs the parent folder.
 */
#include "journal/JournalFileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "text/Catalogue.h"

namespace tavimor {

namespace {

// Must run straight after the failing call, before anything else can overwrite errno.
std::error_code lastError() { return {errno, std::system_category()}; }

// The folder part of a path ("." for a bare name).
std::string parentOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    // A slash at the start means the root: "/x" gives "/", "a/b/c" gives "a/b", and "name" gives
    // ".".
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

}  // namespace

std::string JournalFileSystem::defaultFolder() {
    // A relative XDG_STATE_HOME is invalid and ignored, as the XDG base directory rules say.
    const char* state = std::getenv("XDG_STATE_HOME");
    if (state != nullptr && state[0] == '/') return join(state, "tavimor");
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') return join(home, ".local/state/tavimor");
    // Empty when neither variable holds an absolute path; makeFolder turns an empty path into
    // no_such_file_or_directory.
    return {};
}

std::string JournalFileSystem::defaultFolderForHelp() {
    return i18n("$XDG_STATE_HOME/tavimor (~/.local/state/tavimor by default)");
}

std::string JournalFileSystem::join(const std::string& folder, const std::string& name) {
    // A folder already ending in '/' gets no second one: "/tmp/" and "x" give "/tmp/x".
    if (!folder.empty() && folder.back() == '/') return folder + name;
    return folder + '/' + name;
}

std::error_code JournalFileSystem::makeFolder(const std::string& path) {
    if (path.empty()) return std::make_error_code(std::errc::no_such_file_or_directory);
    // Mode 0700, further narrowed by the umask, leaves the folder to its owner alone.
    if (::mkdir(path.c_str(), 0700) == 0) return {};
    // Something already has the name, and it counts as success only when it is a folder.
    if (errno == EEXIST) {
        struct stat status {};
        if (::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) return {};
        return std::make_error_code(std::errc::not_a_directory);
    }
    // Only a missing parent is worth making; any other failure is returned as it is.
    if (errno != ENOENT) return lastError();
    const std::string parent = parentOf(path);
    // "/" and "." are their own parents, so the recursion stops there with the first mkdir's
    // error.
    if (parent == path) return lastError();
    if (const std::error_code error = makeFolder(parent)) return error;
    // EEXIST on the second try means the folder appeared in between, which counts as made.
    if (::mkdir(path.c_str(), 0700) == 0 || errno == EEXIST) return {};
    return lastError();
}

std::vector<std::string> JournalFileSystem::list(const std::string& folder,
                                                 std::error_code& error) {
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) {
        error = lastError();
        return names;
    }
    error.clear();
    // Names come in readdir's order, unsorted.
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(dir);
    return names;
}

std::error_code JournalFileSystem::remove(const std::string& path) {
    return ::unlink(path.c_str()) == 0 ? std::error_code() : lastError();
}

bool JournalFileSystem::exists(const std::string& path) {
    struct stat status {};
    // A status that cannot be read for any reason but absence, a permission error say, counts as
    // present. lstat also counts a dangling symlink as present.
    return ::lstat(path.c_str(), &status) == 0 || (errno != ENOENT && errno != ENOTDIR);
}

JournalFileSystem::Handle JournalFileSystem::create(const std::string& path, Creation how,
                                                    std::error_code& error) {
    // Exclusive fails when the name is taken; otherwise an existing file is emptied. O_APPEND
    // sends every write to the end, and O_NOFOLLOW refuses a symlink as the last part of the path.
    const int exclusive = how == Creation::exclusive ? O_EXCL : O_TRUNC;
    const int fd = ::open(path.c_str(),
                          O_WRONLY | O_CREAT | exclusive | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        error = lastError();
        return kNoFile;
    }
    error.clear();
    return fd;
}

std::error_code JournalFileSystem::append(Handle file, std::string_view bytes) {
    const int fd = static_cast<int>(file);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        // A short write moves on from where it stopped: with 60 of 100 bytes written, the next
        // call writes the other 40.
        if (written > 0) {
            done += static_cast<std::size_t>(written);
        } else if (written < 0 && errno == EINTR) {
            continue;
        } else {
            // Disk full, file size limit, I/O error: take the part already written back off
            // the end, so that the file ends with the last whole piece.
            const std::error_code error =
                written < 0 ? lastError() : std::make_error_code(std::errc::io_error);
            // Example: a 1000-byte file takes 60 bytes of a 100-byte piece and then fails; at 1060
            // bytes it is cut back to 1000. The size check keeps the new length from going below
            // zero.
            struct stat status {};
            if (done > 0 && ::fstat(fd, &status) == 0 &&
                status.st_size >= static_cast<off_t>(done)) {
                const int cutBack = ::ftruncate(fd, status.st_size - static_cast<off_t>(done));
                (void)cutBack;  // nothing more can be done if even this fails
            }
            return error;
        }
    }
    return {};
}

std::error_code JournalFileSystem::sync(Handle file) {
    // fdatasync puts the data and the size on the disk, but not every change of metadata.
    return ::fdatasync(static_cast<int>(file)) == 0 ? std::error_code() : lastError();
}

bool JournalFileSystem::isAt(Handle file, const std::string& path) {
    struct stat open {};
    // When the open file's status cannot be read, the file is assumed to be still in place.
    if (::fstat(static_cast<int>(file), &open) != 0) return true;
    // No links left means the file was deleted while it was open.
    if (open.st_nlink == 0) return false;
    struct stat named {};
    // A missing name or path part means the file is gone; any other stat failure counts as still
    // there.
    if (::stat(path.c_str(), &named) != 0) return errno != ENOENT && errno != ENOTDIR;
    // Device and inode name the file itself, so a rename away, or another file put at the name,
    // gives false.
    return open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

std::error_code JournalFileSystem::rename(const std::string& from, const std::string& to) {
    return ::rename(from.c_str(), to.c_str()) == 0 ? std::error_code() : lastError();
}

bool JournalFileSystem::renameIsDurable() { return false; }

unsigned long JournalFileSystem::processId() { return static_cast<unsigned long>(::getpid()); }

std::error_code JournalFileSystem::syncFolder(const std::string& path, Handle /*file*/) {
    // The handle is not needed here: the parent folder is opened and fsynced so that its entries
    // reach the disk.
    const int dirFd = ::open(parentOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) return lastError();
    // A file system that cannot sync a folder (EINVAL) has nothing more to put on the disk.
    const std::error_code error =
        ::fsync(dirFd) == 0 || errno == EINVAL ? std::error_code() : lastError();
    ::close(dirFd);
    return error;
}

std::optional<std::time_t> JournalFileSystem::lastWritten(const std::string& path) {
    struct stat status {};
    // lstat reads a symlink's own time, not its target's; nullopt when even that fails.
    if (::lstat(path.c_str(), &status) != 0) return std::nullopt;
    return status.st_mtime;
}

void JournalFileSystem::close(Handle file) {
    // kNoFile is ignored, so closing what a failed create returned does nothing.
    if (file != kNoFile) ::close(static_cast<int>(file));
}

std::optional<std::filesystem::perms> JournalFileSystem::newDocumentPermissions() {
    // The mask can only be read by setting it; it is put back at once.
    const mode_t mask = ::umask(077);
    ::umask(mask);
    // Example: a umask of 022 gives 0644, and 077 gives 0600.
    return static_cast<std::filesystem::perms>(0666 & ~mask);
}

}  // namespace tavimor
