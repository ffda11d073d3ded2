/*
 * Writes and reads back the run notes. startLine prints a start's wall time with microseconds and
 * UTC offset, its monotonic reading and its boot. parseStart reads exactly that layout again,
 * using small cursor helpers that consume the front of a string_view. The continued lines are a
 * prefix, a journal name and the line end. Boot text is filtered to one character set when written
 * and checked against the same set when read, so a written boot is one parseStart accepts.
 */
#include "journal/RunNote.h"

#include <cstdio>
#include <cstdlib>

#include "journal/JournalWords.h"
#include "text/Ascii.h"

namespace tavimor {

namespace {

// Reads exactly `count` digits from the front of `text`.
bool digits(std::string_view& text, std::size_t count, long long& value) {
    // When this fails, `text` is left unchanged, though `value` may hold part of a number.
    if (text.size() < count) return false;
    value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const char c = text[i];
        if (!Ascii::isDigit(c)) return false;
        value = value * 10 + (c - '0');
    }
    text.remove_prefix(count);
    return true;
}

// Reads `literal` from the front of `text`.
bool expect(std::string_view& text, std::string_view literal) {
    if (!text.starts_with(literal)) return false;
    text.remove_prefix(literal.size());
    return true;
}

// The boot runs to the end of the line, so it is kept to letters, digits, '-', '_', '.' and ':';
// no blank, comma or line end can enter it.
bool bootIdentityChar(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' ||
           c == '_' || c == '.' || c == ':';
}

}  // namespace

std::string RunNote::startLine(const Start& start) {
    const WallInstant& w = start.wall;
    const int offset = w.utcOffsetSeconds;
    // The offset is printed as a sign and a magnitude: -5400 s gives 5400 / 3600 = 1 and 5400 / 60
    // % 60 = 30, printed as -01:30.
    const int magnitude = offset < 0 ? -offset : offset;
    const long long nanoseconds = start.monotonic.count();
    // snprintf truncates rather than writes past the 160 bytes if the fields run longer.
    char text[160];
    std::snprintf(text, sizeof text,
                  "%s %02d:%02d:%02d.%06d %c%02d:%02d, monotonic %lld.%09lld, boot ",
                  w.local.isoDate().c_str(), w.local.hour, w.local.minute, w.local.second,
                  w.microsecond, offset < 0 ? '-' : '+', magnitude / 3600, magnitude / 60 % 60,
                  nanoseconds / 1000000000, nanoseconds % 1000000000);
    std::string line(JournalWords::kRunStartedPrefix);
    line += text;
    // Characters outside the boot set are dropped, not escaped.
    for (char c : start.boot) {
        if (bootIdentityChar(c)) line += c;
    }
    return line.append(JournalWords::kLineBreak);
}

std::string RunNote::continuedFromLine(std::string_view journalName) {
    return std::string(JournalWords::kContinuedFromPrefix)
        .append(journalName)
        .append(JournalWords::kLineBreak);
}

std::string RunNote::continuedInLine(std::string_view journalName) {
    return std::string(JournalWords::kContinuedInPrefix)
        .append(journalName)
        .append(JournalWords::kLineBreak);
}

std::optional<RunNote::Start> RunNote::parseStart(std::string_view text) {
    if (!expect(text, JournalWords::kRunStartedPrefix)) return std::nullopt;
    long long year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, micro = 0;
    long long offsetHours = 0, offsetMinutes = 0, seconds = 0, nanos = 0;
    if (!digits(text, 4, year) || !expect(text, "-") || !digits(text, 2, month) ||
        !expect(text, "-") || !digits(text, 2, day) || !expect(text, " ") ||
        !digits(text, 2, hour) || !expect(text, ":") || !digits(text, 2, minute) ||
        !expect(text, ":") || !digits(text, 2, second) || !expect(text, ".") ||
        !digits(text, 6, micro) || !expect(text, " ")) {
        return std::nullopt;
    }
    // The offset must carry an explicit sign; '-' marks west of UTC.
    if (text.empty() || (text.front() != '+' && text.front() != '-')) return std::nullopt;
    const bool west = text.front() == '-';
    text.remove_prefix(1);
    if (!digits(text, 2, offsetHours) || !expect(text, ":") || !digits(text, 2, offsetMinutes) ||
        !expect(text, ", monotonic ")) {
        return std::nullopt;
    }
    // The whole seconds must be 1 to 12 digits, which bounds the value before the range check
    // below.
    std::size_t whole = 0;
    while (whole < text.size() && Ascii::isDigit(text[whole])) ++whole;
    if (whole == 0 || whole > 12 || !digits(text, whole, seconds) || !expect(text, ".") ||
        !digits(text, 9, nanos) || !expect(text, ", boot ")) {
        return std::nullopt;
    }
    // Whatever is left of the text is the boot, so it must hold only boot characters; an empty
    // boot is accepted.
    for (char c : text) {
        if (!bootIdentityChar(c)) return std::nullopt;
    }
    // A monotonic reading beyond what nanoseconds hold (some 292 years) is no machine's.
    constexpr long long kMaxSeconds = std::chrono::nanoseconds::max().count() / 1000000000 - 1;
    // The day is checked only against 31, not against its month. The seconds limit keeps the
    // monotonic sum below within nanoseconds' range.
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60 ||
        offsetHours > 18 || offsetMinutes > 59 || seconds > kMaxSeconds) {
        return std::nullopt;
    }
    // West of UTC the offset is negative: -01:30 gives -5400.
    const int offset =
        static_cast<int>((offsetHours * 3600 + offsetMinutes * 60) * (west ? -1 : 1));
    const LocalDateTime local{static_cast<int>(year),   static_cast<int>(month),
                              static_cast<int>(day),    static_cast<int>(hour),
                              static_cast<int>(minute), static_cast<int>(second)};
    Start start;
    // The microseconds and the offset go with the local time into the WallInstant.
    start.wall = WallInstant::fromLocal(local, static_cast<int>(micro), offset);
    start.monotonic = std::chrono::seconds(seconds) + std::chrono::nanoseconds(nanos);
    start.boot = std::string(text);
    return start;
}

}  // namespace tavimor
