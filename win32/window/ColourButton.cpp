/*
 * An owner-drawn button. create() makes the control and subclasses it, with this object as the
 * subclass's reference data. The subclass procedure answers accessibility queries from the
 * button's Form1Shortcuts row. paint() draws one WM_DRAWITEM that the parent forwards, with fonts
 * and colours chosen by the parent.
 */
#include "window/ColourButton.h"

#include <commctrl.h>

#include "WideText.h"
#include "accessibility/AccessibleButton.h"
#include "design/Form1Shortcuts.h"
#include "text/Catalogue.h"

namespace tavimor {

void ColourButton::create(HWND parent, int id) {
    // Zero size and no WS_VISIBLE: place, size and showing come later from the window's layout.
    // The control id travels in the HMENU parameter, as child windows take it.
    hwnd_ = CreateWindowExW(0, L"BUTTON", toWide(design_.caption).c_str(),
                            WS_CHILD | WS_TABSTOP | BS_OWNERDRAW, 0, 0, 0, 0, parent,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                            GetModuleHandleW(nullptr), nullptr);
    // The object's address is the subclass's reference data, so the object must outlive the
    // control.
    SetWindowSubclass(hwnd_, &ColourButton::subclassProc, kSubclassId,
                      reinterpret_cast<DWORD_PTR>(this));
}

LRESULT CALLBACK ColourButton::subclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                            UINT_PTR, DWORD_PTR self) {
    if (message == WM_GETOBJECT) {
        const Form1Shortcut& row =
            form1Shortcut(reinterpret_cast<ColourButton*>(self)->design_.button);
        // The description is translated; the key is passed as a one-character string. A zero
        // result means the query was not for this view, and the default handling answers it.
        const LRESULT view = AccessibleButton::answer(hwnd, wParam, lParam, i18n(row.description),
                                                      std::string(1, row.key));
        if (view != 0) return view;
    } else if (message == WM_NCDESTROY) {
        // The subclass is removed on the last message the control receives.
        RemoveWindowSubclass(hwnd, &ColourButton::subclassProc, kSubclassId);
    }
    return DefSubclassProc(hwnd, message, wParam, lParam);
}

void ColourButton::paint(const DRAWITEMSTRUCT& item, HFONT font, COLORREF textColour, COLORREF back,
                         bool followCues) const {
    HDC dc = item.hDC;
    RECT box = item.rcItem;
    const bool pressed = (item.itemState & ODS_SELECTED) != 0;

    // The brush is made and deleted within each paint, so no GDI object is kept between paints.
    HBRUSH brush = CreateSolidBrush(back);
    FillRect(dc, &box, brush);
    DeleteObject(brush);
    DrawEdge(dc, &box, pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);

    RECT text = box;
    // With the sunken edge, the caption is shifted one pixel right and down while pressed.
    if (pressed) OffsetRect(&text, 1, 1);
    const std::wstring caption = toWide(design_.caption);
    HGDIOBJ oldFont = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, textColour);
    DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &text,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    // The DC's old font is put back, so the DC leaves as it came.
    SelectObject(dc, oldFont);

    // With followCues, ODS_NOFOCUSRECT (the system hiding keyboard cues) suppresses the focus
    // rectangle.
    const bool cuesHide = followCues && (item.itemState & ODS_NOFOCUSRECT) != 0;
    if ((item.itemState & ODS_FOCUS) != 0 && !cuesHide) {
        RECT focus = box;
        // The rectangle sits inside the edge: with a 2-pixel edge it is inset 4 pixels on each
        // side.
        const int inset = GetSystemMetrics(SM_CXEDGE) + 2;
        InflateRect(&focus, -inset, -inset);
        DrawFocusRect(dc, &focus);
    }
}

}  // namespace tavimor
