#include "text/PoFile.h"

#include <cstddef>

namespace tavimor {

namespace {

struct Entry {
    std::string context;
    std::string id;
    std::string str;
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

}  // namespace

PoFile::Translations PoFile::read(std::string_view text) {
    if (startsWith(text, "\xEF\xBB\xBF")) text.remove_prefix(3);
    Translations translations;
    Entry entry;
    std::string* continued = nullptr;  // where a line holding only a string goes

    const auto finish = [&] {
        if (!entry.fuzzy && !entry.hasContext && !entry.plural && !entry.id.empty() &&
            !entry.str.empty()) {
            translations.insert_or_assign(entry.id, entry.str);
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
            }
            continued = nullptr;
            if (target != nullptr && quote != std::string_view::npos &&
                unquote(line, quote, *target)) {
                continued = target;
            }
        }
    }
    finish();
    return translations;
}

}  // namespace tavimor
