#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "export/LogExport.h"

namespace tavimor {

class LogBox;
class Records;

// The record log's context menu, built from LogMenuItems each time it opens: Copy and Select
// All as every text box has them, then "Save log as…" (also Ctrl+S in the log), "Copy as CSV"
// and "Open journal folder", then "Continue last run" and "Leave last run" while a run of an
// earlier session is offered, then the window's settings (setToggles).
//
// What is saved, how it is named and how it is written are LogExport's; this keeps the
// Windows side: the menu, the dialog, the clipboard. Failures are told in a message box.
class LogMenu {
public:
    // `records` are the ones the log shows (Records::inLog) and what is saved and copied.
    LogMenu(LogBox& log, const Records& records);
    LogMenu(const LogMenu&) = delete;
    LogMenu& operator=(const LogMenu&) = delete;

    // The folder (UTF-8) "Open journal folder" opens; empty leaves the entry disabled.
    void setJournalFolder(const std::string& folder);

    // A checkable entry of the window's, and what choosing it does.
    struct Toggle {
        std::string text;  // UTF-8, translated
        bool checked = false;
        std::function<void()> choose;
    };
    // What gives the window's entries each time the menu opens, in the menu's order ("Always
    // on top", "Keys in any window"); none when empty.
    void setToggles(std::function<std::vector<Toggle>()> toggles);

    // The entries of a run to continue: shown while `offered` says a run is offered, and what
    // choosing each does.
    void setRunItems(std::function<bool()> offered, std::function<void()> continueRun,
                     std::function<void()> leaveRun);

    // Shows the menu at a place in screen coordinates and carries out the chosen entry.
    void show(POINT place);

    // Asks where to save the log and saves it there; returns whether it was saved.
    bool askWhereToSave();

    // Writes the log to `path` in the format given; a failure is told. Returns whether it
    // was written.
    bool saveTo(const std::wstring& path, LogExport::Format format);

private:
    void copyAsCsv();
    void openFolder();
    void tell(const std::string& text);
    HWND owner() const;

    LogBox& log_;
    const Records& records_;
    std::wstring journalFolder_;
    std::function<std::vector<Toggle>()> toggles_;
    std::function<bool()> runOffered_;
    std::function<void()> continueRun_;
    std::function<void()> leaveRun_;
};

}  // namespace tavimor
