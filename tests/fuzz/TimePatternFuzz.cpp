// The locale's time layout as the program receives it: a POSIX strftime format with its
// 12-hour format (T_FMT, T_FMT_AMPM), or a Windows time picture (LOCALE_STIMEFORMAT), turned
// into the stopwatch's time pattern, and any pattern expanded with any AM and PM texts.
// The input is four texts separated by NUL bytes: the format or picture, the 12-hour format,
// the AM text, the PM text; the first byte picks which reader and the time of day.
//
// Holds for any input: UTF-8 in gives UTF-8 out, from each reader and from the expansion; a
// Windows picture always gives a pattern with the seconds, and the expanded time shows them.
#include "FuzzSupport.h"
#include "LocaleConventionsPosix.h"
#include "format/TimePattern.h"
#include "format/WindowsTimePicture.h"

using namespace tavimor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const unsigned choice = data[0];
    std::vector<std::string> texts = fuzz::split(fuzz::text(data + 1, size - 1), '\0');
    texts.resize(4);
    const std::string& format = texts[0];
    const bool utf8In = fuzz::validUtf8(texts[0]) && fuzz::validUtf8(texts[1]) &&
                        fuzz::validUtf8(texts[2]) && fuzz::validUtf8(texts[3]);

    // 00:00:00, 00:00:59, 11:59:59, 12:00:00, 13:07:03, 23:59:59 and so on.
    const TimeOfDay time{static_cast<int>(choice >> 1) % 24, static_cast<int>(choice * 7) % 60,
                         static_cast<int>(choice * 13) % 60, 0};
    LocaleConventions conventions;
    conventions.amText = texts[2];
    conventions.pmText = texts[3];

    if (choice & 1) {
        const WindowsTimePicture picture = WindowsTimePicture::convert(format);
        fuzz::check(picture.pattern.find("%S") != std::string::npos,
                    "a picture's pattern has the seconds", picture.pattern);
        if (utf8In) {
            fuzz::check(fuzz::validUtf8(picture.pattern), "picture: UTF-8 in, UTF-8 out",
                        picture.pattern);
        }
        conventions.timePattern = picture.pattern;
    } else {
        conventions.timePattern = timePatternFromStrftime(format, texts[1]);
        if (utf8In) {
            fuzz::check(fuzz::validUtf8(conventions.timePattern), "strftime: UTF-8 in, UTF-8 out",
                        conventions.timePattern);
        }
    }
    const std::string shown = expandTimePattern(conventions, time);
    if (utf8In) fuzz::check(fuzz::validUtf8(shown), "expanded: UTF-8 in, UTF-8 out", shown);
    if (choice & 1) {
        const char seconds[] = {static_cast<char>('0' + time.second / 10),
                                static_cast<char>('0' + time.second % 10), '\0'};
        fuzz::check(shown.find(seconds) != std::string::npos, "the time shows its seconds", shown);
    }
    return 0;
}
