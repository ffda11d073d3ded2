#pragma once

#include <commctrl.h>
#include <windows.h>

#include "text/Catalogue.h"

namespace tavimor {

// The flags that make the program's own texts read and align right to left when the chosen
// language is written so (rightToLeft(), the rule in logic/text): the log's menu, the system
// menu's items, message boxes, the close question, the save dialog, the notice with its
// buttons and the tooltips. The stopwatch window and its controls never take them: their drawing is
// fixed.
namespace ReadingOrder {

// MessageBoxW: reading order and alignment.
inline UINT messageBox() { return rightToLeft() ? MB_RTLREADING | MB_RIGHT : 0; }

// TrackPopupMenu: the menu laid out from the right.
inline UINT popupMenu() { return rightToLeft() ? TPM_LAYOUTRTL : 0; }

// Whether the program runs under Wine, whose menus (Wine 8) take MFT_RIGHTORDER for the bit
// of MF_SYSMENU and then neither measure nor draw the item's text: an empty, unusable menu.
inline bool menuRightOrderBroken() {
    static const bool wine = [] {
        const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
        return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
    }();
    return wine;
}

// A menu item's fType: its text read right to left (not under Wine, where the items keep
// their text by reading left to right in a menu laid out from the right).
inline UINT menuItem() { return rightToLeft() && !menuRightOrderBroken() ? MFT_RIGHTORDER : 0; }

// TaskDialogIndirect's dwFlags.
inline TASKDIALOG_FLAGS taskDialog() { return rightToLeft() ? TDF_RTL_LAYOUT : 0; }

// A text control's extended style, and its alignment style in place of SS_LEFT.
inline DWORD textExStyle() { return rightToLeft() ? WS_EX_RTLREADING | WS_EX_RIGHT : 0; }
inline DWORD staticAlignment() { return rightToLeft() ? SS_RIGHT : SS_LEFT; }
// A button's extended style: its text read right to left, centred as ever.
inline DWORD buttonExStyle() { return rightToLeft() ? WS_EX_RTLREADING : 0; }
// DrawText's flags for a text that reads and aligns as a text control of textExStyle().
inline UINT drawText() { return rightToLeft() ? DT_RTLREADING | DT_RIGHT : DT_LEFT; }

// A tooltip tool's uFlags.
inline UINT tooltip() { return rightToLeft() ? TTF_RTLREADING : 0; }

// Windows made between this object's making and its end (a common dialog and its controls)
// are laid out right to left; those made before and after are not.
class MirroredDialogs {
public:
    MirroredDialogs() {
        if (rightToLeft() && GetProcessDefaultLayout(&before_)) {
            changed_ = SetProcessDefaultLayout(LAYOUT_RTL) != FALSE;
        }
    }
    ~MirroredDialogs() {
        if (changed_) SetProcessDefaultLayout(before_);
    }
    MirroredDialogs(const MirroredDialogs&) = delete;
    MirroredDialogs& operator=(const MirroredDialogs&) = delete;

private:
    DWORD before_ = 0;
    bool changed_ = false;
};

}  // namespace ReadingOrder

}  // namespace tavimor
