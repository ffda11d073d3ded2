/*
 * Creates the window's three design fonts and the system message font for one DPI, and hands out
 * the one that a design font maps to; the destructor deletes each font that was made.
 */
#include "window/WindowFonts.h"

#include <cwchar>
#include <string>

#include "WideText.h"

namespace tavimor {

WindowFonts::WindowFonts(UINT dpi)
    : small_(make(Form1Layout::kSmallFont, dpi)),
      large_(make(Form1Layout::kLargeFont, dpi)),
      box_(make(Form1Layout::kBoxFont, dpi)) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    if (SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, dpi)) {
        // When the metrics cannot be read, credit_ stays null and credit falls back to the design
        // font.
        credit_ = CreateFontIndirectW(&metrics.lfMessageFont);
    }
}

WindowFonts::~WindowFonts() {
    for (HFONT font : {small_, large_, box_, credit_}) {
        if (font != nullptr) DeleteObject(font);
    }
}

HFONT WindowFonts::of(const Form1Layout::Font& font) const {
    // Only underline and size choose: underlined fonts map to large or small by size, and every
    // other font to the box font.
    if (font.underline) return font.size == Form1Layout::kLargeFont.size ? large_ : small_;
    return box_;
}

HFONT WindowFonts::credit() const {
    return Form1Layout::kLabel2.platformFont && credit_ != nullptr ? credit_
                                                                   : of(Form1Layout::kLabel2.font);
}

// The design's size is in twentieths of a point, that is in twips.
HFONT WindowFonts::make(const Form1Layout::Font& font, UINT dpi) {
    LOGFONTW description{};
    // A negative height asks for the character height rather than the cell height.
    description.lfHeight = -Form1Layout::pixels(font.size, static_cast<int>(dpi));
    description.lfWeight = font.bold ? FW_BOLD : FW_NORMAL;
    description.lfUnderline = font.underline ? TRUE : FALSE;
    description.lfCharSet = DEFAULT_CHARSET;
    description.lfQuality = CLEARTYPE_QUALITY;
    // The TrueType face: the bitmap kFace would be scaled coarsely above 96 dpi.
    const std::wstring face = toWide(Form1Layout::kTrueTypeFace);
    // At most LF_FACESIZE - 1 characters are copied, so the zeroed structure keeps its terminator.
    wcsncpy(description.lfFaceName, face.c_str(), LF_FACESIZE - 1);
    return CreateFontIndirectW(&description);
}

}  // namespace tavimor
