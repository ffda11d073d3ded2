#pragma once

#include <windows.h>

#include <functional>

#include "core/SharedText.h"

namespace tavimor {

// The record log's box: a multi-line read-only EDIT with a vertical scroll bar whose text the
// user can select and copy. It keeps the exact text last set (CR LF line ends).
//
// The log grows at the top and is replaced whole on each record. When a new text is the old
// one with a piece put in front, only that piece is put into the EDIT, so a record costs the
// same whether the log holds ten lines or a hundred thousand.
//
// Its context menu (right click, Shift+F10, the menu key) and Ctrl+S are handed to the
// handlers set with setMenuHandlers().
class LogBox {
public:
    LogBox() = default;
    LogBox(const LogBox&) = delete;
    LogBox& operator=(const LogBox&) = delete;

    // Creates the EDIT as a tab stop child of `parent` with the control id `id`.
    void create(HWND parent, int id);

    HWND handle() const { return hwnd_; }
    const SharedText& text() const { return text_; }

    // `showMenu` gets the menu's place in screen coordinates; `save` runs on Ctrl+S.
    void setMenuHandlers(std::function<void(POINT)> showMenu, std::function<void()> save);

    // Replaces the whole text and shows its beginning, with the insertion point at the start of
    // the newest record (the first line that is not empty).
    void replaceText(const SharedText& text);

private:
    static LRESULT CALLBACK subclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                         UINT_PTR id, DWORD_PTR self);

    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);

    HWND hwnd_ = nullptr;
    SharedText text_;
    std::function<void(POINT)> showMenu_;
    std::function<void()> save_;
};

}  // namespace tavimor
