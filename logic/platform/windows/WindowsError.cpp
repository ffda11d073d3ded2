/*
 * Wraps Windows error numbers in std::error_code under one category named "windows". A message is
 * the system's text with its trailing line breaks, spaces and full stops trimmed, or a translated
 * fallback that names the number. The default conditions map the file-exists, not-found,
 * access-denied and disk-full codes to their portable errc values, so comparisons with those hold.
 */
#include "WindowsError.h"

#include <windows.h>

#include <string>

#include "WideText.h"
#include "text/Catalogue.h"

namespace tavimor {

namespace {

class WindowsErrorCategory final : public std::error_category {
public:
    const char* name() const noexcept override { return "windows"; }

    std::string message(int code) const override {
        wchar_t* text = nullptr;
        // FormatMessageW allocates the buffer itself, hence the pointer-to-pointer cast and the
        // LocalFree below. Language 0 lets the system choose.
        const DWORD length = FormatMessageW(
            FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                FORMAT_MESSAGE_IGNORE_INSERTS,
            nullptr, static_cast<DWORD>(code), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
        std::wstring wide = length > 0 ? std::wstring(text, length) : std::wstring();
        if (text != nullptr) LocalFree(text);
        while (!wide.empty() && (wide.back() == L'\r' || wide.back() == L'\n' ||
                                 wide.back() == L' ' || wide.back() == L'.')) {
            wide.pop_back();
        }
        if (wide.empty()) return i18n("Windows error %1", {std::to_string(code)});
        return toUtf8(wide);
    }

    std::error_condition default_error_condition(int code) const noexcept override {
        switch (code) {
            case ERROR_FILE_EXISTS:
            case ERROR_ALREADY_EXISTS:
                return std::errc::file_exists;
            case ERROR_FILE_NOT_FOUND:
            case ERROR_PATH_NOT_FOUND:
                return std::errc::no_such_file_or_directory;
            case ERROR_ACCESS_DENIED:
                return std::errc::permission_denied;
            case ERROR_DISK_FULL:
            case ERROR_HANDLE_DISK_FULL:
                return std::errc::no_space_on_device;
            default:
                // Any other code stays a condition of this category and equals only the same
                // number in it.
                return {code, *this};
        }
    }
};

}  // namespace

std::error_code windowsError(unsigned long code) {
    // There is one category object for the process, since error categories compare by address.
    static const WindowsErrorCategory category;
    return {static_cast<int>(code), category};
}

std::error_code lastWindowsError() { return windowsError(GetLastError()); }

}  // namespace tavimor
