/*
 * Picks the palette the window paints with. With high contrast on, every part comes from the
 * system's colours. Otherwise the parts take the design's colours from Form1Layout and
 * NoticeDesign, and the parts marked window text take the system's window-text colour.
 */
#include "design/Form1Colours.h"

#include "design/NoticeDesign.h"

namespace tavimor::Form1Colours {

namespace {

using Form1Layout::Rgb;

// A design colour marked windowText takes the system's window-text colour, and its stored rgb is
// ignored.
Rgb designed(const Form1Layout::Colour& colour, const System& system) {
    return colour.windowText ? system.windowText : colour.rgb;
}

}  // namespace

Palette choose(bool highContrast, const System& system) {
    Palette palette{};
    if (highContrast) {
        const Pair boxes{system.windowText, system.window};
        palette.window = system.window;
        palette.buttons.fill(Pair{system.buttonText, system.buttonFace});
        // Both boxes and both labels get the same window-text-on-window pair.
        palette.text1 = palette.text2 = palette.label1 = palette.label2 = boxes;
        palette.lines.fill(system.windowText);
        palette.notice = Pair{system.infoText, system.info};
        palette.focusFollowsCues = true;
        return palette;
    }
    palette.window = Form1Layout::kWindow.back;
    for (std::size_t i = 0; i < palette.buttons.size(); ++i) {
        // Buttons keep each design background, by index in kButtons' order, with black text.
        palette.buttons[i] = Pair{Rgb{0, 0, 0}, Form1Layout::kButtons[i].back};
    }
    palette.text1 = Pair{Form1Layout::kText1.text, Form1Layout::kText1.back};
    palette.text2 = Pair{Form1Layout::kText2.text, Form1Layout::kText2.back};
    palette.label1 = Pair{designed(Form1Layout::kLabel1.text, system), Form1Layout::kLabel1.back};
    palette.label2 = Pair{designed(Form1Layout::kLabel2.text, system), Form1Layout::kLabel2.back};
    for (std::size_t i = 0; i < palette.lines.size(); ++i) {
        palette.lines[i] = designed(Form1Layout::kLines[i].colour, system);
    }
    palette.notice = Pair{NoticeDesign::kText, NoticeDesign::kBack};
    palette.focusFollowsCues = false;
    return palette;
}

}  // namespace tavimor::Form1Colours
