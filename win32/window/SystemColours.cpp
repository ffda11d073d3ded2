/*
 * Reads the six system colours and the high-contrast state anew on every palette() call and lets
 * Form1Colours::choose pick the palette, so a call after a system change gets the new colours.
 */
#include "window/SystemColours.h"

namespace tavimor::SystemColours {

namespace {

Form1Layout::Rgb systemColour(int index) {
    const COLORREF c = GetSysColor(index);
    return {GetRValue(c), GetGValue(c), GetBValue(c)};
}

bool highContrastOn() {
    HIGHCONTRASTW contrast{};
    contrast.cbSize = sizeof contrast;
    // A failed query counts as high contrast off.
    return SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof contrast, &contrast, 0) != 0 &&
           (contrast.dwFlags & HCF_HIGHCONTRASTON) != 0;
}

}  // namespace

Form1Colours::Palette palette() {
    const Form1Colours::System system{systemColour(COLOR_WINDOW),  systemColour(COLOR_WINDOWTEXT),
                                      systemColour(COLOR_BTNFACE), systemColour(COLOR_BTNTEXT),
                                      systemColour(COLOR_INFOBK),  systemColour(COLOR_INFOTEXT)};
    return Form1Colours::choose(highContrastOn(), system);
}

}  // namespace tavimor::SystemColours
