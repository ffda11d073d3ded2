#pragma once

#include <array>

#include "design/Form1Layout.h"

namespace tavimor {

// The colours the window paints each part in. With the system's high contrast off they are
// the design's (Form1Layout, NoticeDesign), the window-text parts in the system's window-text
// colour. With high contrast on, every part takes the system's colours, so that the user's
// chosen scheme holds for the whole window: the boxes, labels, arrow and rule in window text on
// window, the buttons in button text on button face, the journal's notice in the colours of the
// system's tooltips. A pure function of its two inputs.
namespace Form1Colours {

// The system's colours that the window may use (on Windows: GetSysColor).
struct System {
    Form1Layout::Rgb window;      // COLOR_WINDOW
    Form1Layout::Rgb windowText;  // COLOR_WINDOWTEXT
    Form1Layout::Rgb buttonFace;  // COLOR_BTNFACE
    Form1Layout::Rgb buttonText;  // COLOR_BTNTEXT
    Form1Layout::Rgb info;        // COLOR_INFOBK
    Form1Layout::Rgb infoText;    // COLOR_INFOTEXT
};

struct Pair {
    Form1Layout::Rgb text;
    Form1Layout::Rgb back;
};

struct Palette {
    Form1Layout::Rgb window;                // the window's background
    std::array<Pair, 4> buttons;            // in the order of Form1Layout::kButtons
    Pair text1;                             // the log
    Pair text2;                             // the display line
    Pair label1;                            // the header
    Pair label2;                            // the credit
    std::array<Form1Layout::Rgb, 4> lines;  // in the order of Form1Layout::kLines
    Pair notice;                            // the journal's notice
    // Focus rectangles follow the system's keyboard cues (shown once the keyboard is used)
    // rather than always being drawn.
    bool focusFollowsCues;
};

Palette choose(bool highContrast, const System& system);

}  // namespace Form1Colours

}  // namespace tavimor
