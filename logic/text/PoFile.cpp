/*
 * Reads a .po text line by line into one Entry, and at each entry boundary keepIfShown() files it
 * under texts or plurals, or takes the Plural-Forms value from the header. Boundaries are a blank
 * line, a comment or a msgid or msgctxt once a msgstr has been seen, and the end of the text.
 * continued names the field that a line holding only a quoted string extends; every other line
 * resets it.
 */
#include "text/PoFile.h"

#include <cstddef>
#include <string>
#include <vector>

#include "text/Ascii.h"
#include "text/PluralRule.h"

namespace tavimor {

namespace {

constexpr std::size_t kMaxForms = PluralRule::kMaxForms;
// Taken off each line's front and end: blanks, and the CR of a CR LF line end.
constexpr std::string_view kBlanks = " \t\r";

// seenStr records a msgstr or msgstr[i], after which a comment, msgid or msgctxt starts the next
// entry; formsInOrder turns false on a msgstr[i] out of sequence or past kMaxForms.
struct Entry {
    std::string context;
    std::string id;
    std::string str;
    std::vector<std::string> forms;  // msgstr[0], msgstr[1], ...
    bool formsInOrder = true;
    bool fuzzy = false;
    bool hasContext = false;
    bool plural = false;
    bool seenStr = false;
};

// Appends the text of the quoted string starting at `line[at]`, escapes resolved; false, and
// nothing appended, when there is no closing quote.
bool unquote(std::string_view line, std::size_t at, std::string& text) {
    if (at >= line.size() || line[at] != '"') return false;
    // Collected apart from text so that an unclosed string appends nothing.
    std::string out;
    for (std::size_t i = at + 1; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"') {
            text += out;
            return true;
        }
        // A backslash as the line's last character is kept as it stands, and the loop then ends
        // without a closing quote.
        if (c != '\\' || i + 1 == line.size()) {
            out += c;
            continue;
        }
        const char e = line[++i];
        switch (e) {
            case 'n':
                out += '\n';
                break;
            case 't':
                out += '\t';
                break;
            case 'r':
                out += '\r';
                break;
            case 'a':
                out += '\a';
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'v':
                out += '\v';
                break;
            case 'x': {
                int value = 0;
                std::size_t digits = 0;
                // Up to two hex digits are read: in "\x4g" only the 4 is taken.
                while (i + 1 < line.size() && digits < 2) {
                    const char h = line[i + 1];
                    const int d = h >= '0' && h <= '9'   ? h - '0'
                                  : h >= 'a' && h <= 'f' ? h - 'a' + 10
                                  : h >= 'A' && h <= 'F' ? h - 'A' + 10
                                                         : -1;
                    if (d < 0) break;
                    value = value * 16 + d;
                    ++digits;
                    ++i;
                }
                out += static_cast<char>(value);
                break;
            }
            default:
                // Up to three octal digits in all: "\101" gives 65, and "\1019" stops before the
                // 9.
                if (e >= '0' && e <= '7') {
                    int value = e - '0';
                    for (int n = 0;
                         n < 2 && i + 1 < line.size() && line[i + 1] >= '0' && line[i + 1] <= '7';
                         ++n) {
                        value = value * 8 + (line[++i] - '0');
                    }
                    out += static_cast<char>(value);
                } else {
                    out += e;  // \" \\ and anything else stand for themselves
                }
        }
    }
    return false;
}

// The value of the header's "Plural-Forms:" line, without the line's end.
std::string pluralFormsOf(std::string_view header) {
    constexpr std::string_view kField = "Plural-Forms:";
    while (!header.empty()) {
        const std::size_t end = header.find('\n');
        const std::string_view line = header.substr(0, end);
        if (line.starts_with(kField)) {
            return std::string(Ascii::trimmed(line.substr(kField.size()), kBlanks));
        }
        header.remove_prefix(end == std::string_view::npos ? header.size() : end + 1);
    }
    return {};
}

bool allFilled(const std::vector<std::string>& forms) {
    for (const std::string& form : forms) {
        if (form.empty()) return false;
    }
    // An empty list fails too, so a msgid_plural entry with no msgstr[i] is dropped.
    return !forms.empty();
}

// Puts a finished entry into `contents` if it is one the program can show (see PoFile.h).
void keepIfShown(const Entry& entry, PoFile::Contents& contents) {
    const bool header = entry.id.empty() && !entry.hasContext && !entry.plural && entry.seenStr;
    if (header) {
        // gettext's tools read a header marked fuzzy all the same.
        contents.pluralForms = pluralFormsOf(entry.str);
        return;
    }
    if (entry.fuzzy || entry.hasContext || entry.id.empty()) return;
    // A plain entry needs a non-empty msgstr; a plural one needs no plain msgstr and all forms
    // filled in order. A later kept entry with the same msgid replaces an earlier one.
    if (!entry.plural && !entry.str.empty()) {
        contents.texts.insert_or_assign(entry.id, entry.str);
    } else if (entry.plural && entry.str.empty() && entry.formsInOrder && allFilled(entry.forms)) {
        contents.plurals.insert_or_assign(entry.id, entry.forms);
    }
}

}  // namespace

PoFile::Contents PoFile::read(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    Contents contents;
    Entry entry;
    std::string* continued = nullptr;  // where a line holding only a string goes

    // Ends the entry read so far; the next line starts a new one.
    const auto finish = [&] {
        keepIfShown(entry, contents);
        entry = Entry{};
        continued = nullptr;
    };

    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        // Trimming both ends keeps indentation and the CR of a CR LF end out of the keyword and
        // string checks.
        const std::string_view line = Ascii::trimmed(
            text.substr(0, end == std::string_view::npos ? text.size() : end), kBlanks);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);

        if (line.empty()) {
            finish();
        } else if (line.front() == '#') {
            // A comment starts the next entry; its flags belong to that entry.
            if (entry.seenStr) finish();
            continued = nullptr;
            if (line.starts_with("#,") && line.find("fuzzy") != std::string_view::npos) {
                entry.fuzzy = true;
            }
        } else if (line.front() == '"') {
            // A string line that does not close stops later string lines from joining the same
            // field.
            if (continued != nullptr && !unquote(line, 0, *continued)) continued = nullptr;
        } else {
            const std::size_t space = line.find_first_of(" \t");
            const std::string_view keyword = line.substr(0, space);
            const std::size_t quote = line.find('"');
            // Before a msgstr, msgctxt and msgid stay in one entry; after it, either starts the
            // next, even without a blank line between.
            if (entry.seenStr && (keyword == "msgid" || keyword == "msgctxt")) finish();
            std::string* target = nullptr;
            if (keyword == "msgctxt") {
                entry.hasContext = true;
                target = &entry.context;
            } else if (keyword == "msgid") {
                target = &entry.id;
            } else if (keyword == "msgid_plural") {
                // The msgid_plural text is not kept: target stays null, so its string lines are
                // skipped.
                entry.plural = true;
            } else if (keyword == "msgstr") {
                entry.seenStr = true;
                target = &entry.str;
            } else if (keyword.starts_with("msgstr[")) {
                entry.seenStr = true;
                entry.plural = true;
                // Only the next form in order counts: msgstr[0], then msgstr[1], ...
                const std::string expected = "msgstr[" + std::to_string(entry.forms.size()) + "]";
                // With two forms read, only "msgstr[2]" is taken; a repeated "msgstr[1]" or a jump
                // to "msgstr[3]" marks the entry out of order, and keepIfShown() drops it.
                if (keyword == expected && entry.forms.size() < kMaxForms) {
                    target = &entry.forms.emplace_back();
                } else {
                    entry.formsInOrder = false;
                }
            }
            continued = nullptr;
            if (target != nullptr && quote != std::string_view::npos &&
                unquote(line, quote, *target)) {
                continued = target;
            }
        }
    }
    // Keeps the last entry when the text does not end with a blank line.
    finish();
    return contents;
}

}  // namespace tavimor
