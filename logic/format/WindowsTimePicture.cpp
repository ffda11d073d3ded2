/*
 * Converts a Windows time picture into the pattern language of LocaleConventions. tokenize splits
 * it into literal runs and runs of one field letter, dropDateFields removes the date fields,
 * addMissingFields puts in seconds and, if needed, minutes, and convert writes each token as its
 * field. A picture with no hour field gives the 24-hour default pattern.
 */
#include "format/WindowsTimePicture.h"

#include <algorithm>
#include <vector>

namespace tavimor {

namespace {

enum class Kind { Literal, Hour12, Hour24, Minute, Second, Marker, Date };

struct Token {
    Kind kind;
    // The length of a field's run: 2 for "hh", 1 for "h"; 0 for a literal.
    std::size_t count = 0;  // letters in a field
    std::string text;       // a literal's text
};

Kind fieldKind(char c) {
    switch (c) {
        case 'h':
            return Kind::Hour12;
        case 'H':
            return Kind::Hour24;
        case 'm':
            return Kind::Minute;
        case 's':
            return Kind::Second;
        case 't':
            return Kind::Marker;
        case 'd':
        case 'M':
        case 'y':
        case 'g':
            return Kind::Date;
        default:
            return Kind::Literal;
    }
}

void appendLiteral(std::vector<Token>& tokens, std::string_view text) {
    if (text.empty()) return;
    // Consecutive literal pieces merge into one token, so quoted text next to punctuation makes a
    // single Literal between two fields.
    if (tokens.empty() || tokens.back().kind != Kind::Literal)
        tokens.push_back({Kind::Literal, 0, {}});
    tokens.back().text += text;
}

std::vector<Token> tokenize(std::string_view picture) {
    std::vector<Token> tokens;
    std::size_t i = 0;
    while (i < picture.size()) {
        const char c = picture[i];
        if (c == '\'') {
            if (i + 1 < picture.size() && picture[i + 1] == '\'') {
                appendLiteral(tokens, "'");
                i += 2;
                continue;
            }
            // Quoted text runs to the next lone quote; '' inside it is one quote.
            std::string quoted;
            ++i;
            while (i < picture.size()) {
                if (picture[i] == '\'') {
                    if (i + 1 < picture.size() && picture[i + 1] == '\'') {
                        quoted += '\'';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                // A quote never closed runs to the end of the picture.
                quoted += picture[i++];
            }
            appendLiteral(tokens, quoted);
            continue;
        }
        const Kind kind = fieldKind(c);
        if (kind == Kind::Literal) {
            appendLiteral(tokens, picture.substr(i, 1));
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < picture.size() && picture[end] == c) ++end;
        // A run of one letter is one field: "hh" is Hour12 with count 2, while "Hh" gives two
        // fields.
        tokens.push_back({kind, end - i, {}});
        i = end;
    }
    return tokens;
}

// Removes date fields together with the literal after them (or, for a field at the end, the
// literal before it): "dd.MM.yyyy HH:mm" keeps "HH:mm".
void dropDateFields(std::vector<Token>& tokens) {
    for (std::size_t i = 0; i < tokens.size();) {
        if (tokens[i].kind != Kind::Date) {
            ++i;
            continue;
        }
        if (i + 1 < tokens.size() && tokens[i + 1].kind == Kind::Literal) {
            tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(i),
                         tokens.begin() + static_cast<std::ptrdiff_t>(i + 2));
        } else if (i > 0 && tokens[i - 1].kind == Kind::Literal) {
            // For "HH:mm dd" the last "dd" has no literal after it, so the " " before it goes with
            // it.
            tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(i - 1),
                         tokens.begin() + static_cast<std::ptrdiff_t>(i + 1));
            // The token after the erased pair now sits at i - 1, so the index steps back to it.
            --i;
        } else {
            // A date field with no literal beside it goes alone; i then points at the next token.
            tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

bool has(const std::vector<Token>& tokens, Kind kind) {
    return std::any_of(tokens.begin(), tokens.end(),
                       [kind](const Token& t) { return t.kind == kind; });
}

bool isHour(const Token& t) { return t.kind == Kind::Hour12 || t.kind == Kind::Hour24; }

// The separator the picture puts between hours and minutes, if it is punctuation; else ":".
std::string hourMinuteSeparator(const std::vector<Token>& tokens) {
    for (std::size_t i = 0; i + 2 < tokens.size(); ++i) {
        if (isHour(tokens[i]) && tokens[i + 1].kind == Kind::Literal &&
            tokens[i + 2].kind == Kind::Minute) {
            const std::string& text = tokens[i + 1].text;
            const bool hasLetter = std::any_of(text.begin(), text.end(), [](char c) {
                return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
            });
            // Only ASCII letters count: "H.mm" gives ".", while a quoted "h" between hour and
            // minutes falls back to ":".
            if (!hasLetter) return text;
        }
    }
    return ":";
}

// Puts minutes and seconds in where the picture lacks them: right after the minutes, or
// right after the hours when there are no minutes either.
void addMissingFields(std::vector<Token>& tokens) {
    // A picture that shows seconds is kept as it is, even without minutes.
    if (has(tokens, Kind::Second)) return;
    const std::string separator = hourMinuteSeparator(tokens);
    auto after = std::find_if(tokens.begin(), tokens.end(),
                              [](const Token& t) { return t.kind == Kind::Minute; });
    std::vector<Token> added;
    if (after == tokens.end()) {
        after = std::find_if(tokens.begin(), tokens.end(), isHour);
        // No minutes: they go in after the first hour field with the seconds; "h tt" becomes h, :,
        // mm, :, ss, " ", tt.
        added.push_back({Kind::Literal, 0, separator});
        added.push_back({Kind::Minute, 2, {}});
    }
    added.push_back({Kind::Literal, 0, separator});
    added.push_back({Kind::Second, 2, {}});
    tokens.insert(after + 1, added.begin(), added.end());
}

}  // namespace

WindowsTimePicture WindowsTimePicture::convert(std::string_view picture) {
    std::vector<Token> tokens = tokenize(picture);
    dropDateFields(tokens);

    WindowsTimePicture result;
    // With no hour left, nothing of the picture is kept; a picture of date fields only gives the
    // 24-hour default.
    if (std::none_of(tokens.begin(), tokens.end(), isHour)) {
        result.pattern = "%H:%M:%S";
        return result;
    }
    addMissingFields(tokens);

    for (const Token& t : tokens) {
        switch (t.kind) {
            case Kind::Literal:
                for (const char c : t.text) {
                    // A '%' in the picture's text is doubled so that expandTimePattern copies it
                    // as one '%'.
                    if (c == '%') result.pattern += '%';
                    result.pattern += c;
                }
                break;
            case Kind::Hour12:
                // One letter means no padding: "h" gives %-I, "hh" or longer gives %I.
                result.pattern += t.count == 1 ? "%-I" : "%I";
                break;
            case Kind::Hour24:
                result.pattern += t.count == 1 ? "%-H" : "%H";
                break;
            case Kind::Minute:
                result.pattern += "%M";
                break;
            case Kind::Second:
                result.pattern += "%S";
                break;
            case Kind::Marker:
                result.pattern += "%p";
                // 't' and 'tt' both give %p; the flag keeps that the picture asked for one letter.
                if (t.count == 1) result.singleLetterMarker = true;
                break;
            case Kind::Date:
                break;
        }
    }
    return result;
}

}  // namespace tavimor
