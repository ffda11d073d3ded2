#include "display/DisplayGlyphCache.h"

#include <usp10.h>

#include <algorithm>
#include <span>

namespace tavimor {

void DisplayGlyphCache::clear() {
    built_ = false;
    ascii_.fill(Entry{});
    others_.clear();
}

const DisplayGlyphCache::Entry& DisplayGlyphCache::entry(wchar_t c) const {
    static const Entry none;
    if (c < 128) return ascii_[static_cast<std::size_t>(c)];
    for (const auto& [character, found] : others_) {
        if (character == c) return found;
    }
    return none;
}

DisplayGlyphCache::Entry* DisplayGlyphCache::find(wchar_t c) {
    if (c < 128) return &ascii_[static_cast<std::size_t>(c)];
    for (auto& [character, found] : others_) {
        if (character == c) return &found;
    }
    others_.emplace_back(c, Entry{});
    return &others_.back().second;
}

// Looks `c` up in the DC's font; whether it can be drawn from the cache.
bool DisplayGlyphCache::lookUp(HDC dc, wchar_t c) {
    Entry* e = find(c);
    if (e->known) return e->usable;
    e->known = true;
    // Surrogates, marks and scripts that are shaped or run right to left take the text path.
    if ((c >= 0xD800 && c <= 0xDFFF) || ScriptIsComplex(&c, 1, SIC_COMPLEX) == S_OK) return false;
    WORD glyph = 0;
    if (GetGlyphIndicesW(dc, &c, 1, &glyph, GGI_MARK_NONEXISTING_GLYPHS) != 1 || glyph == 0xFFFF)
        return false;
    INT advance = 0;
    if (!GetCharWidth32W(dc, c, c, &advance)) return false;
    ABC abc{};
    if (GetCharABCWidthsW(dc, c, c, &abc)) {
        e->inkLeft = std::min(0, abc.abcA);
        e->inkRight = std::max(advance, abc.abcA + static_cast<int>(abc.abcB));
    } else {  // a bitmap font: its ink stays in its cell
        e->inkLeft = 0;
        e->inkRight = advance;
    }
    e->glyph = glyph;
    e->advance = advance;
    e->usable = true;
    return true;
}

bool DisplayGlyphCache::covers(HDC dc, std::wstring_view text) {
    if (!built_) {
        built_ = true;
        for (const char c : DisplayCells::kUsualCharacters) lookUp(dc, static_cast<wchar_t>(c));
    }
    if (text.size() > DisplayCells::kMaxLength) return false;
    bool covered = true;
    for (const wchar_t c : text) covered = lookUp(dc, c) && covered;  // each looked up once
    return covered;
}

bool DisplayGlyphCache::coversCached(std::wstring_view text) const {
    if (!built_ || text.size() > DisplayCells::kMaxLength) return false;
    return std::all_of(text.begin(), text.end(), [this](wchar_t c) { return entry(c).usable; });
}

void DisplayGlyphCache::place(std::wstring_view text, DisplayCells::Cell* cells) const {
    int at = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const Entry& e = entry(text[i]);
        cells[i] = DisplayCells::Cell{static_cast<char32_t>(text[i]), static_cast<double>(at),
                                      static_cast<double>(at + e.inkLeft),
                                      static_cast<double>(at + e.inkRight)};
        at += e.advance;
    }
}

int DisplayGlyphCache::changedSpans(std::wstring_view before, std::wstring_view after, POINT* spans,
                                    int max) const {
    place(before, before_.data());
    place(after, after_.data());
    std::array<DisplayCells::Span, 4> found;  // the most a line invalidates
    const std::size_t count = DisplayCells::changedSpans(
        std::span(before_.data(), before.size()), std::span(after_.data(), after.size()),
        std::span(found.data(), static_cast<std::size_t>(std::clamp(max, 0, 4))));
    for (std::size_t i = 0; i < count; ++i) {
        // Two pixels more on each side: for antialiased edges, and because the text path may
        // place a glyph a pixel off the sum of the whole-pixel advances.
        spans[i] =
            POINT{static_cast<LONG>(found[i].left) - 2, static_cast<LONG>(found[i].right) + 2};
    }
    return static_cast<int>(count);
}

void DisplayGlyphCache::draw(HDC dc, int x, int y, const RECT& clip, std::wstring_view text) const {
    // The whole run from the line's start, so that the glyphs fall where the text path puts
    // them (which may place them at fractions of a pixel); the clip keeps the work small.
    for (std::size_t i = 0; i < text.size(); ++i) glyphs_[i] = entry(text[i]).glyph;
    ExtTextOutW(dc, x, y, ETO_GLYPH_INDEX | ETO_CLIPPED, &clip,
                reinterpret_cast<LPCWSTR>(glyphs_.data()), static_cast<UINT>(text.size()), nullptr);
}

}  // namespace tavimor
