#pragma once

#include <windows.h>

#include <string>

namespace tavimor {

// How MSAA (and UI Automation through it) sees one of the window's four buttons: the system's
// own view of the button, with its description (what it does and its key) and its key as
// keyboard shortcut added. The window answers the button's WM_GETOBJECT with answer().
namespace AccessibleButton {

// The result for WM_GETOBJECT on `button` (wParam, lParam as received); 0 lets the system
// answer. `description` and `key` are UTF-8.
LRESULT answer(HWND button, WPARAM wParam, LPARAM lParam, const std::string& description,
               const std::string& key);

}  // namespace AccessibleButton

}  // namespace tavimor
