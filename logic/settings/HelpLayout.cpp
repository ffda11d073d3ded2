/*
 * Measures and lays out UTF-8 text by characters: decode() turns bytes into code points and
 * encode() turns them back, so widths count characters, not bytes. optionLines() decodes every
 * entry's names first to find the column width, then hands each entry to entryLines(), which wraps
 * the description beside its names; simplified() stands apart and collapses white space.
 */
#include "settings/HelpLayout.h"

#include <algorithm>
#include <cstddef>

namespace tavimor::HelpLayout {

namespace {

// The lead byte sets the sequence length and its masked low bits start the code point: C3 A9 gives
// length 2, 0xC3 & 0x1F = 3, then (3 << 6) | 0x29 = 0xE9. A sequence cut off by the end keeps only
// the bytes present.
std::u32string decode(std::string_view utf8) {
    std::u32string text;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length && i + k < utf8.size(); ++k) {
            c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        }
        text += c;
        i += static_cast<std::size_t>(length);
    }
    return text;
}

// Writes one to four bytes according to the code point's range, the inverse of decode().
std::string encode(std::u32string_view text) {
    std::string utf8;
    for (const char32_t c : text) {
        if (c < 0x80) {
            utf8 += static_cast<char>(c);
        } else if (c < 0x800) {
            utf8 += static_cast<char>(0xC0 | (c >> 6));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            utf8 += static_cast<char>(0xE0 | (c >> 12));
            utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            utf8 += static_cast<char>(0xF0 | (c >> 18));
            utf8 += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return utf8;
}

// White space as Unicode has it (Qt's QChar::isSpace).
bool isSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

// One option's lines of the help: its names in a column `nameWidth` wide after two blanks, the
// description beside them, wrapped within 79 columns (and the names too, if they are wider).
std::string entryLines(std::u32string_view names, std::size_t nameWidth,
                       std::u32string_view description) {
    std::size_t nameIndex = 0;
    // Each call takes the next nameWidth characters of the names; std::min keeps substr from
    // starting past the end once they are used up.
    const auto nextNameSection = [&] {
        std::u32string section(names.substr(std::min(nameIndex, names.size()), nameWidth));
        nameIndex += section.size();
        return section;
    };
    const auto padded = [&](std::u32string section) {
        if (section.size() < nameWidth) section.append(nameWidth - section.size(), U' ');
        return section;
    };

    std::u32string text;
    const std::ptrdiff_t length = static_cast<std::ptrdiff_t>(description.size());
    // Columns left for the description after two blanks, the name column and one blank; with
    // nameWidth 20 that is 56.
    const std::ptrdiff_t max = 79 - (2 + static_cast<std::ptrdiff_t>(nameWidth) + 1);
    std::ptrdiff_t lineStart = 0;
    std::ptrdiff_t lastBreakable = -1;
    std::ptrdiff_t x = 0;
    for (std::ptrdiff_t i = 0; i < length; ++i) {
        ++x;
        const char32_t c = description[static_cast<std::size_t>(i)];
        if (isSpace(c)) lastBreakable = i;

        std::ptrdiff_t breakAt = -1;
        std::ptrdiff_t nextLineStart = -1;
        // A break is chosen in this order: at the last space once past max, within the word one
        // column earlier if no space was seen, at the description's end, or at a newline.
        if (x > max && lastBreakable != -1) {
            breakAt = lastBreakable;  // past the width: break at the last space
            nextLineStart = lastBreakable + 1;
        } else if ((x > max - 1 && lastBreakable == -1) || i == length - 1) {
            breakAt = i + 1;  // past the width with no space to break at, or the end
            nextLineStart = breakAt;
        } else if (c == U'\n') {
            breakAt = i;
            nextLineStart = i + 1;
        }
        if (breakAt != -1) {
            text += U"  " + padded(nextNameSection()) + U' ';
            text += description.substr(static_cast<std::size_t>(lineStart),
                                       static_cast<std::size_t>(breakAt - lineStart));
            text += U'\n';
            x = 0;
            lastBreakable = -1;
            lineStart = nextLineStart;
            if (lineStart < length && isSpace(description[static_cast<std::size_t>(lineStart)])) {
                ++lineStart;  // a line does not start with a blank
            }
            // The next round looks at the character after lineStart, as Qt's layout does.
            i = lineStart;
        }
    }
    while (nameIndex < names.size()) text += U"  " + nextNameSection() + U'\n';
    return encode(text);
}

}  // namespace

std::string optionLines(const std::vector<Entry>& entries) {
    std::vector<std::u32string> names;
    std::size_t widest = 0;
    for (const Entry& entry : entries) {
        names.push_back(decode(entry.names));
        widest = std::max(widest, names.back().size());
    }
    // For the command line's table the widest names are "--journal-dir <dir>", 19 characters,
    // giving a column of 20.
    const std::size_t nameWidth = std::min<std::size_t>(50, widest + 1);
    std::string text;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        text += entryLines(names[i], nameWidth, decode(entries[i].description));
    }
    return text;
}

// Trimmed, with every run of white space inside made one blank.
std::string simplified(std::string_view utf8) {
    // Leading blanks never set pendingBlank because out is still empty, and a trailing run adds
    // nothing because a blank is written only before a following character: "  a \n b " becomes "a
    // b".
    std::u32string out;
    bool pendingBlank = false;
    for (const char32_t c : decode(utf8)) {
        if (isSpace(c)) {
            pendingBlank = !out.empty();
            continue;
        }
        if (pendingBlank) out += U' ';
        pendingBlank = false;
        out += c;
    }
    return encode(out);
}

}  // namespace tavimor::HelpLayout
