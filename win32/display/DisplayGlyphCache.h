#pragma once

#include <windows.h>

#include <array>
#include <string_view>
#include <vector>

namespace tavimor {

// The glyphs of the characters a display line shows, looked up once per font: each
// character's glyph in the font, its advance and how far its ink reaches, so that a line is
// drawn by ExtTextOut of glyph indexes (no per-call character lookup, font linking or
// shaping), and a new text invalidates only the cells that changed.
//
// The digits, separators and the letters of "laufend" are looked up when the cache is built;
// any other character (the locale's separator, time-of-day letters, AM/PM) the first time it
// is shown. A character the font lacks (the text path would take it from another font) or
// that needs shaping or right-to-left ordering is not cached: a text with one is drawn by the
// full text path. A font change (a new font or a new DPI) empties the cache.
class DisplayGlyphCache {
public:
    // The longest text placed from the cache; longer ones take the full text path.
    static constexpr std::size_t kMaxLength = 96;

    // Forgets every glyph: the next lookup is for the font then selected into the DC.
    void clear();

    // Whether every character of `text` can be drawn from the cache; looks new characters up
    // in the font selected into `dc` (needed only when a character is new).
    bool covers(HDC dc, std::wstring_view text);

    // Like covers(), without looking anything up.
    bool coversCached(std::wstring_view text) const;

    // Each character's cell start from 0 and the text's width last (text.size() + 1 values).
    // `text` must be covered.
    void place(std::wstring_view text, int* x) const;

    // The extent of character `c`'s ink from its cell's start (left may be negative).
    int inkLeft(wchar_t c) const { return entry(c).inkLeft; }
    int inkRight(wchar_t c) const { return entry(c).inkRight; }

    // The horizontal spans, from the text's start, whose pixels differ between `before` and
    // `after` (both covered): each changed character's ink, old and new, with neighbouring
    // ones joined. Writes at most `max` spans ({left, right}, right exclusive), the last one
    // grown to hold any further change; returns how many.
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
    Entry* find(wchar_t c);
    bool lookUp(HDC dc, wchar_t c);

    bool built_ = false;
    std::array<Entry, 128> ascii_{};
    std::vector<std::pair<wchar_t, Entry>> others_;
    mutable std::array<int, kMaxLength + 1> before_{};
    mutable std::array<int, kMaxLength + 1> after_{};
    mutable std::array<WORD, kMaxLength> glyphs_{};
};

}  // namespace tavimor
