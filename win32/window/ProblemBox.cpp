/*
 * Shows warnings in a modeless dialog built from a template assembled in memory, created on the
 * first show() and reused while open, so later shows only replace its text and beep.
 * DialogTemplate appends the header and then each item on a DWORD boundary, in the layout
 * DLGTEMPLATE and DLGITEMTEMPLATE require. The dialog procedure keeps the ProblemBox pointer in
 * DWLP_USER, destroys the dialog on OK or Cancel and clears hwnd_ when the window is gone, so the
 * next show() builds a fresh one.
 */
#include "window/ProblemBox.h"

#include <cstring>
#include <vector>

#include "WideText.h"
#include "text/Catalogue.h"

namespace tavimor {

namespace {

constexpr int kTextId = 100;
constexpr int kIconId = 101;

// An in-memory dialog template: a header, then each item, each on a DWORD boundary.
class DialogTemplate {
public:
    void header(DWORD style, short items, short cx, short cy, const wchar_t* title) {
        DLGTEMPLATE t{};
        t.style = style;
        t.cdit = items;
        t.cx = cx;
        t.cy = cy;
        add(&t, sizeof t);
        word(0);  // no menu
        word(0);  // the dialog class
        text(title);
        word(8);  // DS_SETFONT: the point size and face
        text(L"MS Shell Dlg");
    }
    void item(DWORD style, short x, short y, short cx, short cy, WORD id, WORD classAtom,
              const wchar_t* caption) {
        align();
        DLGITEMTEMPLATE t{};
        t.style = style | WS_CHILD | WS_VISIBLE;
        t.x = x;
        t.y = y;
        t.cx = cx;
        t.cy = cy;
        t.id = id;
        add(&t, sizeof t);
        // 0xFFFF followed by a word names the control's class by its predefined atom instead of by
        // a string.
        word(0xFFFF);
        word(classAtom);
        text(caption);
        word(0);  // no creation data
    }
    const DLGTEMPLATE* get() const { return reinterpret_cast<const DLGTEMPLATE*>(bytes_.data()); }

private:
    void add(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        bytes_.insert(bytes_.end(), p, p + size);
    }
    void word(WORD w) { add(&w, sizeof w); }
    void text(const wchar_t* s) { add(s, (std::wcslen(s) + 1) * sizeof(wchar_t)); }
    // Each item template must start on a DWORD boundary, so zero bytes pad the previous item's
    // caption and data.
    void align() {
        while (bytes_.size() % 4 != 0) bytes_.push_back(0);
    }
    std::vector<unsigned char> bytes_;
};

// The predefined atoms of the BUTTON and STATIC classes.
constexpr WORD kButtonClass = 0x0080;
constexpr WORD kStaticClass = 0x0082;

}  // namespace

ProblemBox::~ProblemBox() {
    if (hwnd_ != nullptr) DestroyWindow(hwnd_);
}

void ProblemBox::show(HWND owner, const std::wstring& title, const std::wstring& text) {
    if (hwnd_ == nullptr) {
        DialogTemplate box;
        // The count of 3 must match the three item() calls below.
        box.header(DS_SETFONT | DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU, 3,
                   260, 92, title.c_str());
        box.item(SS_ICON, 10, 10, 21, 20, kIconId, kStaticClass, L"");
        box.item(SS_LEFT | SS_NOPREFIX | SS_EDITCONTROL, 40, 10, 210, 54, kTextId, kStaticClass,
                 L"");
        const std::wstring ok = toWide(i18n("OK"));
        box.item(BS_DEFPUSHBUTTON | WS_TABSTOP, 200, 70, 50, 14, IDOK, kButtonClass, ok.c_str());
        hwnd_ = CreateDialogIndirectParamW(GetModuleHandleW(nullptr), box.get(), owner,
                                           &ProblemBox::dialogProc, reinterpret_cast<LPARAM>(this));
        // On failure hwnd_ stays null, nothing is shown and the next show() tries to create the
        // dialog again.
        if (hwnd_ == nullptr) return;
        SendDlgItemMessageW(hwnd_, kIconId, STM_SETICON,
                            reinterpret_cast<WPARAM>(LoadIconW(nullptr, IDI_WARNING)), 0);
    }
    SetDlgItemTextW(hwnd_, kTextId, text.c_str());
    MessageBeep(MB_ICONWARNING);
    ShowWindow(hwnd_, SW_SHOW);
}

INT_PTR CALLBACK ProblemBox::dialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        // lParam is the ProblemBox pointer passed to CreateDialogIndirectParamW; messages before
        // this one read a null pointer, hence the check below.
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        return TRUE;
    }
    auto* self = reinterpret_cast<ProblemBox*>(GetWindowLongPtrW(dialog, DWLP_USER));
    // IDCANCEL also arrives for Escape and the caption's close button.
    if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
        DestroyWindow(dialog);
        return TRUE;
    }
    if (message == WM_NCDESTROY && self != nullptr) self->hwnd_ = nullptr;
    return FALSE;
}

}  // namespace tavimor
