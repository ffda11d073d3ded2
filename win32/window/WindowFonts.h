#pragma once

#include <windows.h>

#include "design/Form1Layout.h"

namespace tavimor {

// The window's fonts at one DPI: the design's three (the upper buttons, the lower buttons, the
// boxes and the header) in the TrueType face, and the platform's message font for Label2. Made
// for each DPI the window meets; deleted with this.
class WindowFonts {
public:
    explicit WindowFonts(UINT dpi);
    ~WindowFonts();
    WindowFonts(const WindowFonts&) = delete;
    WindowFonts& operator=(const WindowFonts&) = delete;

    // The font made for a design font.
    HFONT of(const Form1Layout::Font& font) const;
    // Label2's: the platform's message font, or the design's where there is none.
    HFONT credit() const;

private:
    static HFONT make(const Form1Layout::Font& font, UINT dpi);

    HFONT small_ = nullptr;   // the upper buttons
    HFONT large_ = nullptr;   // the lower buttons
    HFONT box_ = nullptr;     // the boxes and the header
    HFONT credit_ = nullptr;  // Label2: the platform's message font
};

}  // namespace tavimor
