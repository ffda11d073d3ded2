/*
 * Writes the bytes to a new temporary file beside the target, flushes it to the disk and renames
 * it over the target, so the target is replaced only once the new content is complete. On any
 * failure the temporary file is deleted and the error is returned.
 */
#include "export/ReplaceFile.h"

#include <windows.h>

#include <algorithm>
#include <string>

#include "WideText.h"
#include "WindowsError.h"

namespace tavimor {

std::error_code replaceFile(const std::string& path, std::string_view bytes) {
    const std::wstring target = toWide(path);
    std::wstring temporary;
    HANDLE file = INVALID_HANDLE_VALUE;
    // Tries names such as target.1234-1.tmp, then -2, and so on up to 100. Only a name that is
    // already taken moves on to the next; any other failure ends at once.
    for (int attempt = 1; attempt <= 100 && file == INVALID_HANDLE_VALUE; ++attempt) {
        temporary = target + L"." + std::to_wstring(GetCurrentProcessId()) + L"-" +
                    std::to_wstring(attempt) + L".tmp";
        file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) {
            return lastWindowsError();
        }
    }
    if (file == INVALID_HANDLE_VALUE) return windowsError(ERROR_FILE_EXISTS);

    std::error_code error;
    std::size_t done = 0;
    while (!error && done < bytes.size()) {
        // Each write is capped at 1 GiB so that the count fits a DWORD.
        const DWORD wanted =
            static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 30));
        DWORD written = 0;
        if (!WriteFile(file, bytes.data() + done, wanted, &written, nullptr)) {
            error = lastWindowsError();
        } else if (written == 0) {
            error = std::make_error_code(std::errc::io_error);
        }
        done += written;
    }
    if (!error && !FlushFileBuffers(file)) error = lastWindowsError();
    CloseHandle(file);
    if (!error && !MoveFileExW(temporary.c_str(), target.c_str(),
                               MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        error = lastWindowsError();
    }
    if (error) DeleteFileW(temporary.c_str());
    return error;
}

}  // namespace tavimor
