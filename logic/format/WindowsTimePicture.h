#pragma once

#include <string>
#include <string_view>

namespace tavimor {

// Turns a Windows time picture (the user's LOCALE_STIMEFORMAT, such as "HH:mm:ss" or
// "h:mm:ss tt") into the time pattern that Clock expands.
//
// h, hh: 12-hour clock, unpadded or two digits (%-I, %I); H, HH: 24-hour clock (%-H, %H);
// m, mm: minutes and s, ss: seconds, both written with two digits (%M, %S); t, tt: the AM/PM
// text (%p), where a single t means its first character only. Text in single quotes is
// literal, two single quotes make one. Date fields (d, M, y, g) are dropped with the separator
// that belongs to them. A picture without seconds gets them after the minutes, with the
// separator it puts between hours and minutes. A picture without hours gives "%H:%M:%S".
// Pure text work, no Windows API: it builds and is tested on every platform.
struct WindowsTimePicture {
    std::string pattern;
    bool singleLetterMarker = false;  // the picture has "t": AM/PM shown as one letter

    static WindowsTimePicture convert(std::string_view picture);
};

}  // namespace tavimor
