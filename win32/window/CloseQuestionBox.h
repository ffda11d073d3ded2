#pragma once

#include <windows.h>

#include <functional>

#include "journal/CloseQuestion.h"

namespace tavimor {

class LogMenu;

// Asks before the window closes while records are not on the disk (the rule and the texts are
// CloseQuestion's): a task dialog owned by the window with "Save the log as…", "Close anyway"
// and "Cancel"; Escape is Cancel. "Save the log as…" opens the log's own Save dialog, and the
// window closes once the log is saved.
//
// The question runs its own message loop. Whatever happens to the window meanwhile (a logoff
// destroys it), the answer is only acted on while the window still exists.
class CloseQuestionBox {
public:
    explicit CloseQuestionBox(LogMenu& logMenu) : logMenu_(logMenu) {}
    CloseQuestionBox(const CloseQuestionBox&) = delete;
    CloseQuestionBox& operator=(const CloseQuestionBox&) = delete;

    // What is not on the disk now; none until this is set.
    void setPending(std::function<CloseQuestion::Pending()> pending) {
        pending_ = std::move(pending);
    }

    // Whether `window` may be destroyed now for a close of the kind `how`, after asking when
    // the rule says so. False while the question is open.
    bool allowsClose(HWND window, CloseQuestion::Closing how);

private:
    LogMenu& logMenu_;
    std::function<CloseQuestion::Pending()> pending_;
    bool asking_ = false;
};

}  // namespace tavimor
