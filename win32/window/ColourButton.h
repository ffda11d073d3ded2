#pragma once

#include <windows.h>

#include "design/Form1Layout.h"

namespace tavimor {

// A command button painted by its window in the colours it is given (its design's back colour
// outside high contrast), with its caption in the design's font (bold, underlined): an
// owner-drawn BUTTON. The window hands every WM_DRAWITEM for the button to paint(). Assistive
// tools get its description and key from Form1Shortcuts.
class ColourButton {
public:
    explicit ColourButton(const Form1Layout::ButtonDesign& design) : design_(design) {}
    ColourButton(const ColourButton&) = delete;
    ColourButton& operator=(const ColourButton&) = delete;

    // Creates the button, hidden, as a tab stop child of `parent` with the control id `id`.
    void create(HWND parent, int id);

    HWND handle() const { return hwnd_; }
    const Form1Layout::ButtonDesign& design() const { return design_; }

    // Paints the button in its colours: back colour, a raised (or, while pressed, sunken)
    // edge, the caption centred in `font`, and a focus rectangle while it has the focus (unless
    // `followCues` and the system's keyboard cues hide it).
    void paint(const DRAWITEMSTRUCT& item, HFONT font, COLORREF text, COLORREF back,
               bool followCues) const;

private:
    static constexpr UINT_PTR kSubclassId = 2;
    // Answers assistive tools with the button's description and key (AccessibleButton).
    static LRESULT CALLBACK subclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                         UINT_PTR id, DWORD_PTR self);

    const Form1Layout::ButtonDesign& design_;
    HWND hwnd_ = nullptr;
};

}  // namespace tavimor
