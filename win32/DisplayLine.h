#pragma once

#include <windows.h>

#include "core/SharedText.h"

namespace tavimor {

// The display line: a single-line read-only EDIT whose text the user can select and copy. It
// keeps the exact text last set and shows it from its beginning. While the timer rewrites it
// on every tick it must not flicker, so it paints through an off-screen bitmap and never
// erases its background on its own.
class DisplayLine {
public:
    DisplayLine() = default;
    DisplayLine(const DisplayLine&) = delete;
    DisplayLine& operator=(const DisplayLine&) = delete;

    // Creates the EDIT as a tab stop child of `parent` with the control id `id`.
    void create(HWND parent, int id);

    HWND handle() const { return hwnd_; }
    const SharedText& text() const { return text_; }

    // Replaces the whole text and shows its beginning.
    void replaceText(const SharedText& text);

private:
    static LRESULT CALLBACK subclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                         UINT_PTR id, DWORD_PTR self);

    HWND hwnd_ = nullptr;
    SharedText text_;
};

}  // namespace tavimor
