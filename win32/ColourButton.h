#pragma once

#include <windows.h>

#include "ui/Form1Layout.h"

namespace tavimor {

// A command button painted by its window in the colours it is given (its design's back colour
// outside high contrast), with its caption in the
// design's font (bold, underlined): an owner-drawn BUTTON. The window hands every WM_DRAWITEM
// for the button to paint().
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
    const Form1Layout::ButtonDesign& design_;
    HWND hwnd_ = nullptr;
};

}  // namespace tavimor
