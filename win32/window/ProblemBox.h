#pragma once

#include <windows.h>

#include <string>

namespace tavimor {

// A message box that does not block its owner: a warning icon, a text and OK, as a modeless
// dialog owned by a window. While it is shown, the owner's controls and keys keep working;
// the message loop hands the box's messages to IsDialogMessage (handle()). A second show()
// while one is open replaces its text.
class ProblemBox {
public:
    ProblemBox() = default;
    ~ProblemBox();
    ProblemBox(const ProblemBox&) = delete;
    ProblemBox& operator=(const ProblemBox&) = delete;

    void show(HWND owner, const std::wstring& title, const std::wstring& text);

    // The open box, or null.
    HWND handle() const { return hwnd_; }

private:
    static INT_PTR CALLBACK dialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

    HWND hwnd_ = nullptr;
};

}  // namespace tavimor
