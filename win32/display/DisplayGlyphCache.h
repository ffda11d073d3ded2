#pragma once

#include <windows.h>

#include <array>
#include <string_view>
#include <vector>

#include "design/DisplayCells.h"

namespace tavimor {

// The glyphs of the characters a display line shows, looked up once per font: each
// character's glyph in the font, its advance and how far its ink reaches, so that a line is
// drawn by ExtTextOut of glyph indexes (no per-call character lookup, font linking or
// shaping), and a new text invalidates only the cells that changed.
//
// DisplayCells::kUsualCharacters are looked up when the cache is built;
// any other character (the locale's separator, time-of-day letters, AM/PM) the first time it
// is shown. A character the font lacks (the text path would take it from another font) or
// that needs shaping or right-to-left ordering is not cached: a text with one is drawn by the
// full text path. A font change (a new font or a new DPI) empties the cache.
class DisplayGlyphCache {
public:
    // Forgets every glyph: the next lookup is for the font then selected into the DC.
    void clear();

    // Whether every character of `text` can be drawn from the cache, and the text is no longer
    // than DisplayCells::kMaxLength; looks new characters up in the font selected into `dc`
    // (needed only when a character is new).
    bool covers(HDC dc, std::wstring_view text);

    // Like covers(), without looking anything up.
    bool coversCached(std::wstring_view text) const;

    // The horizontal spans, from the text's start, whose pixels differ between `before` and
    // `after` (both covered), as DisplayCells::changedSpans finds them, two pixels wider on
    // each side. Writes at most `max` spans, and four at most ({left, right}, right exclusive);
    // returns how many.
    int changedSpans(std::wstring_view before, std::wstring_view after, POINT* spans,
                     int max) const;

    // Draws `text` (covered) with its first cell at (x, y), as ExtTextOut would draw the text,
    // clipped to `clip`.
    void draw(HDC dc, int x, int y, const RECT& clip, std::wstring_view text) const;

private:
    struct Entry {
        WORD glyph = 0;
        bool known = false;   // looked up
        bool usable = false;  // in the font, drawn alone as in a text
        int advance = 0;
        int inkLeft = 0;
        int inkRight = 0;
    };

    const Entry& entry(wchar_t c) const;
    void place(std::wstring_view text, DisplayCells::Cell* cells) const;
    Entry* find(wchar_t c);
    bool lookUp(HDC dc, wchar_t c);

    bool built_ = false;
    std::array<Entry, 128> ascii_{};
    std::vector<std::pair<wchar_t, Entry>> others_;
    mutable std::array<DisplayCells::Cell, DisplayCells::kMaxLength> before_{};
    mutable std::array<DisplayCells::Cell, DisplayCells::kMaxLength> after_{};
    mutable std::array<WORD, DisplayCells::kMaxLength> glyphs_{};
};

}  // namespace tavimor
