#include "display/DisplayGlyphCache.h"

#include <usp10.h>

#include <algorithm>

namespace tavimor {

namespace {

// What a running line shows besides the locale's own characters: "0012.34       laufend
// 14:03:27", the dashes of a value that is no number, and a minus.
constexpr std::wstring_view kUsualCharacters = L"0123456789 .,:-laufend";

}  // namespace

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
        for (const wchar_t c : kUsualCharacters) lookUp(dc, c);
    }
    if (text.size() > kMaxLength) return false;
    bool covered = true;
    for (const wchar_t c : text) covered = lookUp(dc, c) && covered;  // each looked up once
    return covered;
}

bool DisplayGlyphCache::coversCached(std::wstring_view text) const {
    if (!built_ || text.size() > kMaxLength) return false;
    return std::all_of(text.begin(), text.end(), [this](wchar_t c) { return entry(c).usable; });
}

void DisplayGlyphCache::place(std::wstring_view text, int* x) const {
    int at = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        x[i] = at;
        at += entry(text[i]).advance;
    }
    x[text.size()] = at;
}

int DisplayGlyphCache::changedSpans(std::wstring_view before, std::wstring_view after, POINT* spans,
                                    int max) const {
    place(before, before_.data());
    place(after, after_.data());
    int count = 0;
    bool open = false;
    LONG left = 0;
    LONG right = 0;
    const auto extend = [&](std::wstring_view text, const int* x, std::size_t i) {
        if (i >= text.size()) return;
        // Two pixels more on each side: for antialiased edges, and because the text path may
        // place a glyph a pixel off the sum of the whole-pixel advances.
        const LONG l = x[i] + inkLeft(text[i]) - 2;
        const LONG r = x[i] + inkRight(text[i]) + 2;
        left = open ? std::min(left, l) : l;
        right = open ? std::max(right, r) : r;
        open = true;
    };
    const auto close = [&] {
        if (!open) return;
        open = false;
        if (count < max) {
            spans[count++] = POINT{left, right};
        } else {
            spans[max - 1].x = std::min(spans[max - 1].x, left);
            spans[max - 1].y = std::max(spans[max - 1].y, right);
        }
    };
    for (std::size_t i = 0; i < std::max(before.size(), after.size()); ++i) {
        if (i < before.size() && i < after.size() && before[i] == after[i] &&
            before_[i] == after_[i]) {
            close();
            continue;
        }
        extend(before, before_.data(), i);
        extend(after, after_.data(), i);
    }
    close();
    return count;
}

void DisplayGlyphCache::draw(HDC dc, int x, int y, const RECT& clip, std::wstring_view text) const {
    // The whole run from the line's start, so that the glyphs fall where the text path puts
    // them (which may place them at fractions of a pixel); the clip keeps the work small.
    for (std::size_t i = 0; i < text.size(); ++i) glyphs_[i] = entry(text[i]).glyph;
    ExtTextOutW(dc, x, y, ETO_GLYPH_INDEX | ETO_CLIPPED, &clip,
                reinterpret_cast<LPCWSTR>(glyphs_.data()), static_cast<UINT>(text.size()), nullptr);
}

}  // namespace tavimor
