#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace tavimor {

// What both windows' display lines share when they draw the line from glyphs looked up once
// (each window's DisplayGlyphCache): the characters looked up ahead, the longest text drawn
// that way, and which parts of the line a new text repaints. A text is placed in cells, one a
// character (a UTF-16 code unit: the caches take no surrogates), in the line's own units.
namespace DisplayCells {

// What a running line shows besides the locale's own characters: "0012.34       laufend
// 14:03:27" (Form1::kLaufendLabel's letters, checked when this builds), the dashes of a value
// that is no number, and a minus. ASCII, as UTF-8.
inline constexpr std::string_view kUsualCharacters = "0123456789 .,:-laufend";

// The longest text placed from a cache; longer ones take the full text path.
inline constexpr std::size_t kMaxLength = 96;

// One character of a placed text: where its cell starts and how far its ink reaches, all
// from the text's start (the ink may reach out of the cell, to either side).
struct Cell {
    char32_t character = 0;
    double start = 0;
    double inkLeft = 0;
    double inkRight = 0;
};

// A horizontal stretch of the line, from `left` to `right`, from the text's start.
struct Span {
    double left = 0;
    double right = 0;
};

// The stretches whose pixels may differ between the text placed as `before` and the one placed
// as `after`: at each place where the character or its cell's start differs, the ink of both,
// old and new, with neighbouring places joined into one stretch. At most spans.size() are
// written, the last one grown to hold any further change; returns how many. The windows widen
// them by their own margins for antialiasing and rounding.
std::size_t changedSpans(std::span<const Cell> before, std::span<const Cell> after,
                         std::span<Span> spans);

}  // namespace DisplayCells

}  // namespace tavimor
