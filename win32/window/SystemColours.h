#pragma once

#include <windows.h>

#include "design/Form1Colours.h"
#include "design/Form1Layout.h"

namespace tavimor {

// The system's side of the window's colours: the palette Form1Colours chooses for the system's
// high-contrast setting (SPI_GETHIGHCONTRAST) and colours (GetSysColor) as they are at the
// call, which change while the window is open (WM_SYSCOLORCHANGE, WM_SETTINGCHANGE); and the
// palette's colours as GDI takes them.
namespace SystemColours {

Form1Colours::Palette palette();

constexpr COLORREF colorRef(const Form1Layout::Rgb& rgb) {
    return RGB(rgb.red, rgb.green, rgb.blue);
}

}  // namespace SystemColours

}  // namespace tavimor
