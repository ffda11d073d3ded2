#include "journal/JournalFileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "text/Catalogue.h"

namespace tavimor {

namespace {

std::error_code lastError() { return {errno, std::system_category()}; }

// The folder part of a path ("." for a bare name).
std::string parentOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// Makes the folder entries of `path`'s folder durable; best effort.
void syncFolderOf(const std::string& path) {
    const int dirFd = ::open(parentOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
}

// Opens replaceWith's new file beside `path`, named as `how` says, for appending; -1 with
// errno set on failure.
int openTemporary(const std::string& path, JournalFileSystem::Temporary how,
                  std::string& temporary) {
    constexpr int kFlags = O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW;
    if (how == JournalFileSystem::Temporary::Fixed) {
        temporary = path + ".new";
        return ::open(temporary.c_str(), kFlags | O_TRUNC, 0600);
    }
    for (int attempt = 1; attempt <= 100; ++attempt) {
        temporary =
            path + "." + std::to_string(::getpid()) + "-" + std::to_string(attempt) + ".tmp";
        const int fd = ::open(temporary.c_str(), kFlags | O_EXCL, 0600);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;  // errno: EEXIST
}

}  // namespace

std::string JournalFileSystem::defaultFolder() {
    // A relative XDG_STATE_HOME is invalid and ignored, as the XDG base directory rules say.
    const char* state = std::getenv("XDG_STATE_HOME");
    if (state != nullptr && state[0] == '/') return join(state, "tavimor");
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') return join(home, ".local/state/tavimor");
    return {};
}

std::string JournalFileSystem::defaultFolderForHelp() {
    return i18n("$XDG_STATE_HOME/tavimor (~/.local/state/tavimor by default)");
}

std::string JournalFileSystem::join(const std::string& folder, const std::string& name) {
    if (!folder.empty() && folder.back() == '/') return folder + name;
    return folder + '/' + name;
}

std::error_code JournalFileSystem::makeFolder(const std::string& path) {
    if (path.empty()) return std::make_error_code(std::errc::no_such_file_or_directory);
    if (::mkdir(path.c_str(), 0700) == 0) return {};
    if (errno == EEXIST) {
        struct stat status {};
        if (::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) return {};
        return std::make_error_code(std::errc::not_a_directory);
    }
    if (errno != ENOENT) return lastError();
    const std::string parent = parentOf(path);
    if (parent == path) return lastError();
    if (const std::error_code error = makeFolder(parent)) return error;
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
    return ::lstat(path.c_str(), &status) == 0 || (errno != ENOENT && errno != ENOTDIR);
}

JournalFileSystem::Handle JournalFileSystem::createNew(const std::string& path,
                                                       std::error_code& error) {
    const int fd =
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        error = lastError();
        return kNoFile;
    }
    // A new file survives a power cut only once its folder's entry is on the disk too.
    syncFolderOf(path);
    error.clear();
    return fd;
}

std::error_code JournalFileSystem::append(Handle file, std::string_view bytes) {
    const int fd = static_cast<int>(file);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written > 0) {
            done += static_cast<std::size_t>(written);
        } else if (written < 0 && errno == EINTR) {
            continue;
        } else {
            // Disk full, file size limit, I/O error: take the part already written back off
            // the end, so that the file ends with the last whole piece.
            const std::error_code error =
                written < 0 ? lastError() : std::make_error_code(std::errc::io_error);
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
    return ::fdatasync(static_cast<int>(file)) == 0 ? std::error_code() : lastError();
}

bool JournalFileSystem::isAt(Handle file, const std::string& path) {
    struct stat open {};
    if (::fstat(static_cast<int>(file), &open) != 0) return true;
    if (open.st_nlink == 0) return false;
    struct stat named {};
    if (::stat(path.c_str(), &named) != 0) return errno != ENOENT && errno != ENOTDIR;
    return open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

JournalFileSystem::Handle JournalFileSystem::replaceWith(const std::string& path,
                                                         std::string_view bytes,
                                                         std::error_code& error, Temporary how) {
    std::string temporary;
    const int fd = openTemporary(path, how, temporary);
    if (fd < 0) {
        error = lastError();
        return kNoFile;
    }
    error = append(fd, bytes);
    if (!error && ::fsync(fd) != 0) error = lastError();
    if (!error && ::rename(temporary.c_str(), path.c_str()) != 0) error = lastError();
    if (error) {
        ::close(fd);
        ::unlink(temporary.c_str());
        return kNoFile;
    }
    const int dirFd = ::open(parentOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0 || ::fsync(dirFd) != 0) error = lastError();
    if (dirFd >= 0) ::close(dirFd);
    if (error) {
        // In place, but perhaps not yet after a power cut: the caller tries again.
        ::close(fd);
        return kNoFile;
    }
    return fd;
}

void JournalFileSystem::close(Handle file) {
    if (file != kNoFile) ::close(static_cast<int>(file));
}

}  // namespace tavimor
