#pragma once

#include <windows.h>

#include "SharedText.h"

// The display line: a single-line read-only EDIT whose text the user can select and copy. It
// keeps the exact text last set and shows it from its beginning. While the timer rewrites it
// every 10 ms it must not flicker, so it paints through an off-screen bitmap and never erases
// its background on its own; and it shows a new text at most about every second frame of a
// 60 Hz screen (every third tick): the exact text is always current, the hundredths still
// read as a running count, and the window does a third of the work.
class DisplayLine {
public:
    DisplayLine() = default;
    DisplayLine(const DisplayLine&) = delete;
    DisplayLine& operator=(const DisplayLine&) = delete;

    // Creates the EDIT as a tab stop child of `parent` with the control id `id`.
    void create(HWND parent, int id);

    HWND handle() const { return hwnd_; }
    const SharedText& text() const { return text_; }

    // Replaces the whole text and shows its beginning. `frequent` lets the box skip showing
    // it when another replacement follows within a frame or two.
    void replaceText(const SharedText& text, bool frequent);

    // Shows the exact text if a frequent replacement left it unshown.
    void showLatest();

private:
    static LRESULT CALLBACK subclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                         UINT_PTR id, DWORD_PTR self);

    HWND hwnd_ = nullptr;
    SharedText text_;
    bool pending_ = false;       // text_ is newer than the text shown
    ULONGLONG lastShownMs_ = 0;  // GetTickCount64() when a text was last shown
};
