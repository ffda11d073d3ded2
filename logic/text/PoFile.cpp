#include "text/PoFile.h"

#include <cstddef>
#include <string>
#include <vector>

#include "text/PluralRule.h"

namespace tavimor {

namespace {

constexpr std::size_t kMaxForms = PluralRule::kMaxForms;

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
    std::string out;
    for (std::size_t i = at + 1; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"') {
            text += out;
            return true;
        }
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

std::string_view trimmed(std::string_view line) {
    const std::size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const std::size_t last = line.find_last_not_of(" \t\r");
    return line.substr(first, last - first + 1);
}

bool startsWith(std::string_view text, std::string_view start) {
    return text.substr(0, start.size()) == start;
}

// The value of the header's "Plural-Forms:" line, without the line's end.
std::string pluralFormsOf(std::string_view header) {
    constexpr std::string_view kField = "Plural-Forms:";
    while (!header.empty()) {
        const std::size_t end = header.find('\n');
        const std::string_view line = header.substr(0, end);
        if (startsWith(line, kField)) return std::string(trimmed(line.substr(kField.size())));
        header.remove_prefix(end == std::string_view::npos ? header.size() : end + 1);
    }
    return {};
}

bool allFilled(const std::vector<std::string>& forms) {
    for (const std::string& form : forms) {
        if (form.empty()) return false;
    }
    return !forms.empty();
}

}  // namespace

PoFile::Contents PoFile::read(std::string_view text) {
    if (startsWith(text, "\xEF\xBB\xBF")) text.remove_prefix(3);
    Contents contents;
    Entry entry;
    std::string* continued = nullptr;  // where a line holding only a string goes

    const auto finish = [&] {
        // gettext's tools read a header marked fuzzy all the same.
        if (entry.id.empty() && !entry.hasContext && !entry.plural && entry.seenStr) {
            contents.pluralForms = pluralFormsOf(entry.str);
        } else if (!entry.fuzzy && !entry.hasContext) {
            if (!entry.id.empty() && !entry.plural && !entry.str.empty()) {
                contents.texts.insert_or_assign(entry.id, entry.str);
            } else if (!entry.id.empty() && entry.plural && entry.str.empty() &&
                       entry.formsInOrder && allFilled(entry.forms)) {
                contents.plurals.insert_or_assign(entry.id, entry.forms);
            }
        }
        entry = Entry{};
        continued = nullptr;
    };

    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line =
            trimmed(text.substr(0, end == std::string_view::npos ? text.size() : end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);

        if (line.empty()) {
            finish();
        } else if (line.front() == '#') {
            // A comment starts the next entry; its flags belong to that entry.
            if (entry.seenStr) finish();
            continued = nullptr;
            if (startsWith(line, "#,") && line.find("fuzzy") != std::string_view::npos) {
                entry.fuzzy = true;
            }
        } else if (line.front() == '"') {
            if (continued != nullptr && !unquote(line, 0, *continued)) continued = nullptr;
        } else {
            const std::size_t space = line.find_first_of(" \t");
            const std::string_view keyword = line.substr(0, space);
            const std::size_t quote = line.find('"');
            if (entry.seenStr && (keyword == "msgid" || keyword == "msgctxt")) finish();
            std::string* target = nullptr;
            if (keyword == "msgctxt") {
                entry.hasContext = true;
                target = &entry.context;
            } else if (keyword == "msgid") {
                target = &entry.id;
            } else if (keyword == "msgid_plural") {
                entry.plural = true;
            } else if (keyword == "msgstr") {
                entry.seenStr = true;
                target = &entry.str;
            } else if (startsWith(keyword, "msgstr[")) {
                entry.seenStr = true;
                entry.plural = true;
                // Only the next form in order counts: msgstr[0], then msgstr[1], ...
                const std::string expected = "msgstr[" + std::to_string(entry.forms.size()) + "]";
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
    finish();
    return contents;
}

}  // namespace tavimor
