// The shell headers build on windows.h.
// clang-format off
#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>
// clang-format on

#include "journal/JournalFileSystem.h"

#include <algorithm>
#include <string>

#include "WideText.h"
#include "WindowsError.h"
#include "text/Catalogue.h"

namespace tavimor {

namespace {

std::error_code errorOf(DWORD code) { return windowsError(code); }
std::error_code lastError() { return lastWindowsError(); }

bool isSeparator(char c) { return c == '\\' || c == '/'; }

// The folder part of a path; the path itself where there is none ("C:\", a bare name).
std::string parentOf(const std::string& path) {
    std::size_t end = path.size();
    while (end > 0 && isSeparator(path[end - 1])) --end;
    const std::size_t slash = path.find_last_of("\\/", end == 0 ? 0 : end - 1);
    if (slash == std::string::npos || slash == 0) return path;
    if (slash == 2 && path[1] == ':') return path.substr(0, 3);  // "C:\"
    return path.substr(0, slash);
}

bool isFolder(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

HANDLE handleOf(JournalFileSystem::Handle file) { return reinterpret_cast<HANDLE>(file); }

// A path for the file calls. A long one (248 characters or more) is made absolute and gets
// the "\\?\" prefix, which lifts the limit of MAX_PATH characters on every Windows 10,
// whether or not long paths are enabled for the system.
std::wstring systemPath(const std::string& path) {
    std::wstring wide = toWide(path);
    constexpr std::size_t kShortest = 248;  // CreateDirectoryW's limit without the prefix
    if (wide.size() < kShortest || wide.rfind(L"\\\\?\\", 0) == 0) return wide;
    std::wstring full(wide.size() + MAX_PATH, L'\0');
    DWORD length =
        GetFullPathNameW(wide.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    if (length >= full.size()) {
        full.resize(length);
        length = GetFullPathNameW(wide.c_str(), length, full.data(), nullptr);
    }
    if (length == 0 || length >= full.size()) return wide;
    full.resize(length);
    // A device stays as it is; \\server\share becomes \\?\UNC\server\share.
    if (full.rfind(L"\\\\.\\", 0) == 0) return full;
    if (full.rfind(L"\\\\", 0) == 0) return L"\\\\?\\UNC\\" + full.substr(2);
    return L"\\\\?\\" + full;
}

}  // namespace

std::string JournalFileSystem::defaultFolder() {
    PWSTR known = nullptr;
    std::string folder;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_LocalAppData, KF_FLAG_DEFAULT, nullptr, &known))) {
        folder = toUtf8(known);
    }
    CoTaskMemFree(known);
    if (folder.empty()) {
        wchar_t buffer[MAX_PATH];
        const DWORD length = GetEnvironmentVariableW(L"LOCALAPPDATA", buffer, MAX_PATH);
        if (length > 0 && length < MAX_PATH) folder = toUtf8(std::wstring_view(buffer, length));
    }
    return folder.empty() ? std::string() : join(folder, "Tavimor");
}

std::string JournalFileSystem::defaultFolderForHelp() {
    return i18n("%LOCALAPPDATA%\\Tavimor by default");
}

std::string JournalFileSystem::join(const std::string& folder, const std::string& name) {
    if (!folder.empty() && isSeparator(folder.back())) return folder + name;
    return folder + '\\' + name;
}

std::error_code JournalFileSystem::makeFolder(const std::string& path) {
    if (path.empty()) return std::make_error_code(std::errc::no_such_file_or_directory);
    const std::wstring wide = systemPath(path);
    // The folder takes the access rights of its parent: under the user's own application
    // data, the user's alone.
    if (CreateDirectoryW(wide.c_str(), nullptr)) return {};
    const DWORD error = GetLastError();
    if (error == ERROR_ALREADY_EXISTS) {
        if (isFolder(wide)) return {};
        return std::make_error_code(std::errc::not_a_directory);
    }
    if (error != ERROR_PATH_NOT_FOUND) {
        // A drive's root cannot be made but may well be there.
        return isFolder(wide) ? std::error_code() : errorOf(error);
    }
    const std::string parent = parentOf(path);
    if (parent == path) return errorOf(error);
    if (const std::error_code parentError = makeFolder(parent)) return parentError;
    if (CreateDirectoryW(wide.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS) {
        return {};
    }
    return lastError();
}

std::vector<std::string> JournalFileSystem::list(const std::string& folder,
                                                 std::error_code& error) {
    std::vector<std::string> names;
    WIN32_FIND_DATAW entry{};
    HANDLE find = FindFirstFileExW(systemPath(join(folder, "*")).c_str(), FindExInfoBasic, &entry,
                                   FindExSearchNameMatch, nullptr, 0);
    if (find == INVALID_HANDLE_VALUE) {
        const DWORD code = GetLastError();
        if (code == ERROR_FILE_NOT_FOUND) {
            error.clear();  // an empty folder
        } else {
            error = errorOf(code);
        }
        return names;
    }
    error.clear();
    do {
        const std::wstring_view name = entry.cFileName;
        if (name != L"." && name != L"..") names.push_back(toUtf8(name));
    } while (FindNextFileW(find, &entry));
    FindClose(find);
    return names;
}

std::error_code JournalFileSystem::remove(const std::string& path) {
    return DeleteFileW(systemPath(path).c_str()) ? std::error_code() : lastError();
}

bool JournalFileSystem::exists(const std::string& path) {
    if (GetFileAttributesW(systemPath(path).c_str()) != INVALID_FILE_ATTRIBUTES) return true;
    const DWORD code = GetLastError();
    return code != ERROR_FILE_NOT_FOUND && code != ERROR_PATH_NOT_FOUND;
}

JournalFileSystem::Handle JournalFileSystem::create(const std::string& path, Creation how,
                                                    std::error_code& error) {
    // Write access (not only appending) lets append() cut a failed piece back off; every
    // write goes to the end of the file all the same. Others may read, write, rename and
    // delete the file meanwhile (viewers, editors, Explorer): the records go on at its end,
    // and the handle stays valid across a rename.
    HANDLE file = CreateFileW(systemPath(path).c_str(), GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              how == Creation::exclusive ? CREATE_NEW : CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        error = lastError();
        return kNoFile;
    }
    error.clear();
    return reinterpret_cast<Handle>(file);
}

std::error_code JournalFileSystem::append(Handle file, std::string_view bytes) {
    HANDLE handle = handleOf(file);
    std::size_t done = 0;
    while (done < bytes.size()) {
        // Offsets of all ones write at the end of the file, whatever the file pointer.
        OVERLAPPED atEnd{};
        atEnd.Offset = 0xFFFFFFFF;
        atEnd.OffsetHigh = 0xFFFFFFFF;
        const DWORD wanted =
            static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 30));
        DWORD written = 0;
        const BOOL ok = WriteFile(handle, bytes.data() + done, wanted, &written, &atEnd);
        if (ok && written > 0) {
            done += written;
            continue;
        }
        // Disk full, I/O error: take the part already written back off the end, so that the
        // file ends with the last whole piece.
        const std::error_code error = ok ? std::make_error_code(std::errc::io_error) : lastError();
        LARGE_INTEGER size{};
        if (done > 0 && GetFileSizeEx(handle, &size) &&
            size.QuadPart >= static_cast<LONGLONG>(done)) {
            FILE_END_OF_FILE_INFO end{};
            end.EndOfFile.QuadPart = size.QuadPart - static_cast<LONGLONG>(done);
            // Nothing more can be done if even this fails.
            SetFileInformationByHandle(handle, FileEndOfFileInfo, &end, sizeof end);
        }
        return error;
    }
    return {};
}

std::error_code JournalFileSystem::sync(Handle file) {
    return FlushFileBuffers(handleOf(file)) ? std::error_code() : lastError();
}

bool JournalFileSystem::isAt(Handle file, const std::string& path) {
    HANDLE handle = handleOf(file);
    // A file deleted while open stays under its name until its last handle closes.
    FILE_STANDARD_INFO standard{};
    if (GetFileInformationByHandleEx(handle, FileStandardInfo, &standard, sizeof standard) &&
        (standard.DeletePending || standard.NumberOfLinks == 0)) {
        return false;
    }
    BY_HANDLE_FILE_INFORMATION open{};
    if (!GetFileInformationByHandle(handle, &open)) return true;
    // No access asked: only the file's identity is read, whoever else has it open.
    HANDLE named = CreateFileW(systemPath(path).c_str(), 0,
                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (named == INVALID_HANDLE_VALUE) {
        const DWORD code = GetLastError();
        return code != ERROR_FILE_NOT_FOUND && code != ERROR_PATH_NOT_FOUND;
    }
    BY_HANDLE_FILE_INFORMATION other{};
    const BOOL known = GetFileInformationByHandle(named, &other);
    CloseHandle(named);
    if (!known) return true;
    return open.dwVolumeSerialNumber == other.dwVolumeSerialNumber &&
           open.nFileIndexHigh == other.nFileIndexHigh && open.nFileIndexLow == other.nFileIndexLow;
}

std::error_code JournalFileSystem::rename(const std::string& from, const std::string& to) {
    // Write-through: the rename is on the disk, the folder's entry with it, when it returns.
    return MoveFileExW(systemPath(from).c_str(), systemPath(to).c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
               ? std::error_code()
               : lastError();
}

bool JournalFileSystem::renameIsDurable() { return true; }

unsigned long JournalFileSystem::processId() { return GetCurrentProcessId(); }

std::error_code JournalFileSystem::syncFolder(const std::string& /*path*/, Handle file) {
    // On NTFS, flushing a new file also puts its folder entry on the disk.
    if (file == kNoFile) return {};
    return FlushFileBuffers(handleOf(file)) ? std::error_code() : lastError();
}

std::optional<std::time_t> JournalFileSystem::lastWritten(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(systemPath(path).c_str(), GetFileExInfoStandard, &data)) {
        return std::nullopt;
    }
    ULARGE_INTEGER ticks{};  // 100 ns since 1601-01-01 (UTC)
    ticks.LowPart = data.ftLastWriteTime.dwLowDateTime;
    ticks.HighPart = data.ftLastWriteTime.dwHighDateTime;
    constexpr unsigned long long kTicksPerSecond = 10000000ULL;
    constexpr unsigned long long kUnixEpoch = 11644473600ULL;  // 1601 to 1970, in seconds
    const unsigned long long seconds = ticks.QuadPart / kTicksPerSecond;
    if (seconds < kUnixEpoch) return std::nullopt;
    return static_cast<std::time_t>(seconds - kUnixEpoch);
}

void JournalFileSystem::close(Handle file) {
    if (file != kNoFile) CloseHandle(handleOf(file));
}

std::optional<std::filesystem::perms> JournalFileSystem::newDocumentPermissions() {
    return std::nullopt;  // a new file takes its folder's access rules
}

}  // namespace tavimor
