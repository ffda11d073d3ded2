/*
 * Gives the log box its context menu and the actions behind it: copy, select all, save to a text
 * or CSV file, copy as CSV to the clipboard, and open the journal folder. The constructor hands
 * the LogBox two handlers, one showing the menu at a point and one asking where to save. The menu
 * runs synchronously and dispatches on the id it returns. Saving and copying read the whole text
 * from the LogBox, and each failure is reported by tell in a warning box owned by the top-level
 * window.
 */
#include "LogMenu.h"

#include <commdlg.h>
#include <shellapi.h>

#include <cstring>
#include <cwctype>
#include <iterator>
#include <string_view>

#include "LogBox.h"
#include "WideText.h"
#include "journal/LogCsv.h"
#include "journal/ReplaceFile.h"
#include "ui/Catalogue.h"

namespace tavimor {

namespace {

// The ids start at 1 because TrackPopupMenu with TPM_RETURNCMD returns 0 when nothing is chosen,
// and that 0 falls to the default case.
enum Command : UINT { kCopy = 1, kSelectAll, kSaveAs, kCopyCsv, kOpenJournalFolder };

constexpr wchar_t kTitle[] = L"Tavimor";

// The ending of a file name after its last dot, in lower case; empty without one.
std::wstring endingOf(const std::wstring& path) {
    const std::size_t dot = path.find_last_of(L'.');
    const std::size_t separator = path.find_last_of(L"\\/");
    // A dot before the last separator belongs to a folder name. In C:\a.b\log the dot is at 4 and
    // the separator at 6, so there is no ending.
    if (dot == std::wstring::npos || (separator != std::wstring::npos && dot < separator)) {
        return {};
    }
    std::wstring ending = path.substr(dot + 1);
    for (wchar_t& c : ending) c = static_cast<wchar_t>(std::towlower(c));
    return ending;
}

// A menu item's text and, after a tab, its key with Ctrl.
std::wstring item(std::string_view english, char key) {
    // The key becomes a one-character view filled into the shortcut pattern. With 'C' and an
    // untranslated pattern the result is "&Copy", a tab, then "Ctrl+C".
    return toWide(tr(english) + "\t" + tr("Ctrl+%1", {std::string_view(&key, 1)}));
}

}  // namespace

LogMenu::LogMenu(LogBox& log) : log_(log) {
    // The lambdas capture this, so the LogMenu must outlive any call the LogBox makes through
    // them.
    log_.setMenuHandlers([this](POINT place) { show(place); }, [this] { askWhereToSave(); });
}

// Dialogs and message boxes are owned by the top-level window holding the log, not by the EDIT.
HWND LogMenu::owner() const { return GetAncestor(log_.handle(), GA_ROOT); }

void LogMenu::setJournalFolder(const std::string& folder) {
    journalFolder_.clear();
    // An empty folder leaves journalFolder_ empty, which greys out the menu's open item.
    if (folder.empty()) return;
    // The shell opens the folder by its full name, whatever the program's current folder.
    const std::wstring wide = toWide(folder);
    // Called with no buffer, GetFullPathNameW returns the size needed including the terminator.
    // The second call returns the characters written without it, so a result of length or more is
    // given up on and leaves the folder empty.
    const DWORD length = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (length == 0) return;
    std::wstring full(length, L'\0');
    const DWORD written = GetFullPathNameW(wide.c_str(), length, full.data(), nullptr);
    if (written == 0 || written >= length) return;
    full.resize(written);
    journalFolder_ = full;
}

void LogMenu::show(POINT place) {
    const HWND edit = log_.handle();
    DWORD start = 0;
    DWORD end = 0;
    // The start and end differ only when text is selected, and only then is Copy enabled.
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    const bool empty = log_.text().empty();
    const auto state = [](bool enabled) { return MF_STRING | (enabled ? MF_ENABLED : MF_GRAYED); };

    HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, state(start != end), kCopy, item(trNoop("&Copy"), 'C').c_str());
    AppendMenuW(menu, state(!empty), kSelectAll, item(trNoop("Select &All"), 'A').c_str());
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, MF_STRING, kSaveAs, item(trNoop("Save log as\u2026"), 'S').c_str());
    AppendMenuW(menu, MF_STRING, kCopyCsv, toWide(tr("Copy as CSV")).c_str());
    AppendMenuW(menu, state(!journalFolder_.empty()), kOpenJournalFolder,
                toWide(tr("Open journal folder")).c_str());
    // An EDIT without ES_NOHIDESEL hides its selection when unfocused. Focusing it keeps the
    // selection visible for Copy and Select All.
    SetFocus(edit);
    const UINT chosen =
        static_cast<UINT>(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY,
                                         place.x, place.y, 0, owner(), nullptr));
    DestroyMenu(menu);

    switch (chosen) {
        case kCopy:
            SendMessageW(edit, WM_COPY, 0, 0);
            break;
        case kSelectAll:
            // Start 0 and end -1 select the whole text.
            SendMessageW(edit, EM_SETSEL, 0, -1);
            break;
        case kSaveAs:
            askWhereToSave();
            break;
        case kCopyCsv:
            copyAsCsv();
            break;
        case kOpenJournalFolder:
            openFolder();
            break;
        default:
            break;
    }
}

void LogMenu::askWhereToSave() {
    // 32768 characters is the longest extended-length Windows path. The buffer starts out holding
    // the suggested file name.
    wchar_t path[32768] = L"tavimor-log.txt";
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner();
    dialog.lpstrFilter = L"Text (*.txt)\0*.txt\0CSV (*.csv)\0*.csv\0";
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = path;
    dialog.nMaxFile = static_cast<DWORD>(std::size(path));
    const std::wstring title = toWide(tr("Save log as"));
    dialog.lpstrTitle = title.c_str();
    dialog.lpstrDefExt = L"txt";
    dialog.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_EXPLORER;
    if (!GetSaveFileNameW(&dialog)) return;
    const std::wstring chosen = path;
    const std::wstring ending = endingOf(chosen);
    // A .csv or .txt ending decides. Otherwise the chosen filter decides: "log.dat" with the CSV
    // filter (index 2) is saved as CSV.
    const bool csv = ending == L"csv" || (ending != L"txt" && dialog.nFilterIndex == 2);
    saveTo(chosen, csv);
}

bool LogMenu::saveTo(const std::wstring& path, bool csv) {
    const std::string log = log_.text().str();
    const std::error_code error = replaceFile(toUtf8(path), csv ? LogCsv::fromLog(log) : log);
    if (!error) return true;
    tell(toWide(tr("The log could not be saved to %1:\n%2", {toUtf8(path), error.message()})));
    return false;
}

void LogMenu::copyAsCsv() {
    const std::wstring csv = toWide(LogCsv::fromLog(log_.text().str()));
    // The byte count includes the terminating null that CF_UNICODETEXT needs.
    const std::size_t bytes = (csv.size() + 1) * sizeof(wchar_t);
    bool copied = false;
    if (OpenClipboard(owner())) {
        EmptyClipboard();
        if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
            if (void* target = GlobalLock(memory)) {
                std::memcpy(target, csv.c_str(), bytes);
                GlobalUnlock(memory);
                copied = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
            }
            // Once SetClipboardData succeeds, the clipboard owns the memory. It is freed here only
            // when that did not happen.
            if (!copied) GlobalFree(memory);
        }
        CloseClipboard();
    }
    if (!copied) tell(toWide(tr("The log could not be put on the clipboard.")));
}

void LogMenu::openFolder() {
    // Only ever a folder: the shell would run a program given instead.
    const DWORD attributes = GetFileAttributesW(journalFolder_.c_str());
    const bool folder =
        attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    // ShellExecuteW reports success with a value above 32; lower values are error codes.
    if (folder && reinterpret_cast<INT_PTR>(ShellExecuteW(owner(), L"open", journalFolder_.c_str(),
                                                          nullptr, nullptr, SW_SHOWNORMAL)) > 32) {
        return;
    }
    tell(toWide(tr("The journal folder %1 could not be opened.", {toUtf8(journalFolder_)})));
}

void LogMenu::tell(const std::wstring& text) {
    MessageBoxW(owner(), text.c_str(), kTitle, MB_OK | MB_ICONWARNING);
}

}  // namespace tavimor
