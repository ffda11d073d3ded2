/*
 * Builds the record log's popup menu each time it opens and carries out the chosen entry, keeping
 * only the Windows side: menu handles, the save dialog, the clipboard and the shell. The
 * constructor hands show() and askWhereToSave() to the LogBox as its menu and Ctrl+S handlers,
 * capturing this, so the LogBox and Records given must outlive this object. Each show() reads the
 * EDIT's selection and calls the toggle and run callbacks afresh, turns them into
 * LogMenuItems::Facts, appends the lines LogMenuItems returns, tracks the menu and switches on the
 * returned command. Save and copy take their content and wording from LogExport, and every failure
 * ends in tell(), a warning box owned by the top-level window.
 */
#include "window/LogMenu.h"

#include <commdlg.h>
#include <shellapi.h>

#include <cstring>
#include <filesystem>
#include <iterator>
#include <string_view>

#include "WideText.h"
#include "core/Records.h"
#include "design/LogMenuItems.h"
#include "export/LogExport.h"
#include "text/Catalogue.h"
#include "window/LogBox.h"
#include "window/ReadingOrder.h"

namespace tavimor {

namespace {

using LogMenuItems::Item;

// A menu item's command: its item's number, never 0 (what TrackPopupMenu returns for none).
UINT commandOf(Item item) { return static_cast<UINT>(item); }

// The save dialog's file types: name and pattern of each, then an empty one.
std::wstring fileTypeFilter() {
    // Each pair is two null-terminated strings kept as embedded nulls in the wstring, and the
    // extra null returned below closes the list, so two types give "A\0*.a\0B\0*.b\0\0".
    std::wstring filter;
    for (const LogExport::FileType& type : LogExport::kFileTypes) {
        filter += toWide(LogExport::label(type)) + L'\0' + toWide(type.pattern) + L'\0';
    }
    return filter + L'\0';
}

// A menu item's text and, after a tab, its key with Ctrl.
std::wstring textOf(Item item) {
    std::string text = LogMenuItems::text(item);
    // A key of 0 means the item has no shortcut, so its text stays without the tab.
    if (const char key = LogMenuItems::entry(item).key; key != 0) {
        text += '\t';
        text += i18n("Ctrl+%1", {std::string_view(&key, 1)});
    }
    return toWide(text);
}

}  // namespace

LogMenu::LogMenu(LogBox& log, const Records& records) : log_(log), records_(records) {
    log_.setMenuHandlers([this](POINT place) { show(place); }, [this] { askWhereToSave(); });
}

// GA_ROOT gives the top-level window holding the EDIT, so dialogs, message boxes and the clipboard
// belong to the main window rather than to the box.
HWND LogMenu::owner() const { return GetAncestor(log_.handle(), GA_ROOT); }

void LogMenu::setJournalFolder(const std::string& folder) {
    // Cleared first so every early return below leaves the folder empty, which the menu shows as
    // no journal folder.
    journalFolder_.clear();
    if (folder.empty()) return;
    // The shell opens the folder by its full name, whatever the program's current folder.
    const std::wstring wide = toWide(folder);
    // With no buffer the call returns the length needed including the terminating null; the second
    // call returns the length written without it, so any result of at least `length` means the
    // name did not fit and it is dropped.
    const DWORD length = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (length == 0) return;
    std::wstring full(length, L'\0');
    const DWORD written = GetFullPathNameW(wide.c_str(), length, full.data(), nullptr);
    if (written == 0 || written >= length) return;
    full.resize(written);
    journalFolder_ = full;
}

void LogMenu::setToggles(std::function<std::vector<Toggle>()> toggles) {
    toggles_ = std::move(toggles);
}

void LogMenu::setRunItems(std::function<bool()> offered, std::function<void()> continueRun,
                          std::function<void()> leaveRun) {
    runOffered_ = std::move(offered);
    continueRun_ = std::move(continueRun);
    leaveRun_ = std::move(leaveRun);
}

void LogMenu::show(POINT place) {
    const HWND edit = log_.handle();
    DWORD start = 0;
    DWORD end = 0;
    // The two offsets are the selection's start and end in characters; equal offsets mean nothing
    // is selected.
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    const std::vector<Toggle> toggles = toggles_ ? toggles_() : std::vector<Toggle>{};
    // The window's settings: Always on top first, then Keys in any window.
    const auto toggleOf = [&toggles](Item item) -> const Toggle* {
        // Toggles are matched by position: OnTop takes the first, any other checkable item the
        // second, and a shorter vector gives null.
        const std::size_t place = item == Item::OnTop ? 0 : 1;
        return place < toggles.size() ? &toggles[place] : nullptr;
    };
    // Windows can always keep a window on top and give it keys that act in any window.
    const LogMenuItems::Facts facts{
        .selection = start != end,
        .logEmpty = log_.text().empty(),
        .journalFolder = !journalFolder_.empty(),
        .runOffered = runOffered_ && runOffered_(),
        .settingsItems = !toggles.empty(),
        .onTopAvailable = true,
        .globalKeysAvailable = true,
    };

    // A new menu every time, destroyed right after tracking, so each opening reflects the facts as
    // they are now.
    HMENU menu = CreatePopupMenu();
    for (const LogMenuItems::Line& line : LogMenuItems::lines(facts)) {
        if (line.item == Item::Separator) {
            AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
            continue;
        }
        UINT flags = MF_STRING | (line.enabled ? MF_ENABLED : MF_GRAYED);
        std::wstring text = textOf(line.item);
        if (LogMenuItems::entry(line.item).checkable) {
            const Toggle* toggle = toggleOf(line.item);
            // A checkable item whose toggle was not given is left out of the menu entirely rather
            // than shown greyed.
            if (toggle == nullptr) continue;
            flags |= toggle->checked ? MF_CHECKED : MF_UNCHECKED;
            // The toggle's own translated text replaces the catalogue text, so such an entry shows
            // no Ctrl key.
            text = toWide(toggle->text);
        }
        AppendMenuW(menu, flags, commandOf(line.item), text.c_str());
    }
    SetFocus(edit);
    // Zero when the language reads left to right or under Wine, which skips the loop; otherwise
    // every item, separators too, gets the right-order type by position after all are appended.
    if (const UINT order = ReadingOrder::menuItem(); order != 0) {
        for (int i = 0, count = GetMenuItemCount(menu); i < count; ++i) {
            MENUITEMINFOW info{};
            info.cbSize = sizeof info;
            info.fMask = MIIM_FTYPE;
            if (GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info)) {
                info.fType |= order;
                SetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info);
            }
        }
    }
    // TPM_RETURNCMD returns the chosen command instead of posting WM_COMMAND to the owner, and a
    // dismissed menu returns 0.
    const UINT chosen = static_cast<UINT>(TrackPopupMenu(
        menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY | ReadingOrder::popupMenu(), place.x,
        place.y, 0, owner(), nullptr));
    DestroyMenu(menu);

    switch (static_cast<Item>(chosen)) {
        case Item::Copy:
            SendMessageW(edit, WM_COPY, 0, 0);
            break;
        case Item::SelectAll:
            // A start of 0 and an end of -1 select the whole text.
            SendMessageW(edit, EM_SETSEL, 0, -1);
            break;
        case Item::SaveAs:
            askWhereToSave();
            break;
        case Item::CopyCsv:
            copyAsCsv();
            break;
        case Item::OpenJournalFolder:
            openFolder();
            break;
        case Item::ContinueRun:
            if (continueRun_) continueRun_();
            break;
        case Item::LeaveRun:
            if (leaveRun_) leaveRun_();
            break;
        case Item::OnTop:
        case Item::GlobalKeys:
            // The toggle comes from the vector read when this menu opened, so the choice acts on
            // the state that was shown.
            if (const Toggle* toggle = toggleOf(static_cast<Item>(chosen));
                toggle && toggle->choose) {
                toggle->choose();
            }
            break;
        case Item::Separator:  // nothing chosen
            break;
    }
}

bool LogMenu::askWhereToSave() {
    // Zero-filled so the suggested name, copied without a terminator and cut to leave the last
    // element, is always null-terminated.
    wchar_t path[32768] = {};
    toWide(LogExport::kSuggestedName).copy(path, std::size(path) - 1);
    const std::wstring filter = fileTypeFilter();
    const std::wstring title = toWide(LogExport::dialogTitle());
    const std::wstring defaultSuffix = toWide(LogExport::kFileTypes.front().suffix);
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner();
    dialog.lpstrFilter = filter.c_str();
    // The first type is preselected, matching the default suffix taken from the front of the same
    // list.
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = path;
    dialog.nMaxFile = static_cast<DWORD>(std::size(path));
    dialog.lpstrTitle = title.c_str();
    dialog.lpstrDefExt = defaultSuffix.c_str();
    // OFN_NOCHANGEDIR keeps the program's current folder as it was after the dialog browses
    // elsewhere.
    dialog.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_EXPLORER;
    bool saved = false;
    {
        // Mirroring lasts only for this block, so only the dialog's windows are laid out right to
        // left.
        const ReadingOrder::MirroredDialogs mirrored;
        saved = GetSaveFileNameW(&dialog) != FALSE;
    }
    if (!saved) return false;
    const std::wstring chosen = path;
    // nFilterIndex counts the file types from 1.
    const std::size_t chosenType = dialog.nFilterIndex == 0 ? 0 : dialog.nFilterIndex - 1;
    // The format is chosen from the file name together with the 0-based type picked in the dialog.
    return saveTo(chosen,
                  LogExport::formatFor(toUtf8(std::filesystem::path(chosen).filename().wstring()),
                                       chosenType));
}

bool LogMenu::saveTo(const std::wstring& path, LogExport::Format format) {
    // An empty failure text means the log was written.
    const std::string failure = LogExport::saveTo(toUtf8(path), records_.inLog(), format);
    if (!failure.empty()) tell(failure);
    return failure.empty();
}

void LogMenu::copyAsCsv() {
    const std::wstring csv = toWide(LogExport::content(records_.inLog(), LogExport::Format::Csv));
    // Counts the terminating null too: 10 characters take 22 bytes.
    const std::size_t bytes = (csv.size() + 1) * sizeof(wchar_t);
    bool copied = false;
    if (OpenClipboard(owner())) {
        EmptyClipboard();
        if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
            if (void* target = GlobalLock(memory)) {
                std::memcpy(target, csv.c_str(), bytes);
                GlobalUnlock(memory);
                // Once SetClipboardData succeeds the system owns the memory, so it is freed here
                // only when the handing over failed.
                copied = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
            }
            if (!copied) GlobalFree(memory);
        }
        CloseClipboard();
    }
    if (!copied) tell(LogExport::cannotCopy());
}

void LogMenu::openFolder() {
    // Only ever a folder: the shell would run a program given instead.
    const DWORD attributes = GetFileAttributesW(journalFolder_.c_str());
    const bool folder =
        attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    // ShellExecuteW reports success with a value above 32.
    if (folder && reinterpret_cast<INT_PTR>(ShellExecuteW(owner(), L"open", journalFolder_.c_str(),
                                                          nullptr, nullptr, SW_SHOWNORMAL)) > 32) {
        return;
    }
    // Reached both when the path is not an existing folder and when the shell fails, including
    // when no folder was set.
    tell(LogExport::cannotOpenFolder(toUtf8(journalFolder_)));
}

void LogMenu::tell(const std::string& text) {
    MessageBoxW(owner(), toWide(text).c_str(), toWide(LogExport::messageTitle()).c_str(),
                MB_OK | MB_ICONWARNING | ReadingOrder::messageBox());
}

}  // namespace tavimor
