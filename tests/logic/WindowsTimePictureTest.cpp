/*
 * Checks that WindowsTimePicture::convert turns a Windows time-of-day picture into a
 * strftime-style pattern, and flags pictures whose AM/PM marker is a single letter. Each
 * PictureCase drives one instance of one parameterized test. The cases cover padded and unpadded
 * hours, the marker in either place, quoted literals, date fields that are dropped, seconds added
 * where the picture lacks them, and the "%H:%M:%S" fallback for an empty picture or one without
 * hours.
 */
#include <gtest/gtest.h>

#include "format/WindowsTimePicture.h"

using namespace tavimor;

namespace {

// One row of the table: the instance's name, the Windows picture, the expected pattern and the
// expected marker flag.
struct PictureCase {
    const char* name;
    const char* picture;
    const char* pattern;
    bool singleLetterMarker;
    // Makes gtest print the case's name instead of dumping the struct's bytes when an instance
    // fails.
    friend void PrintTo(const PictureCase& c, std::ostream* os) { *os << c.name; }
};

class WindowsTimePictureTest : public testing::TestWithParam<PictureCase> {};

TEST_P(WindowsTimePictureTest, ConvertsToTheClocksPattern) {
    const PictureCase& c = GetParam();
    const WindowsTimePicture converted = WindowsTimePicture::convert(c.picture);
    EXPECT_EQ(converted.pattern, c.pattern);
    EXPECT_EQ(converted.singleLetterMarker, c.singleLetterMarker);
}

// The last argument names each instance after its case, so each name must be unique and made only
// of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Pictures, WindowsTimePictureTest,
    testing::Values(PictureCase{"German", "HH:mm:ss", "%H:%M:%S", false},
                    PictureCase{"American", "h:mm:ss tt", "%-I:%M:%S %p", false},
                    PictureCase{"TwoDigitTwelveHour", "hh:mm:ss tt", "%I:%M:%S %p", false},
                    PictureCase{"UnpaddedTwentyFourHour", "H:mm:ss", "%-H:%M:%S", false},
                    PictureCase{"MarkerFirst", "tt hh:mm:ss", "%p %I:%M:%S", false},
                    PictureCase{"SingleLetterMarker", "h:mm:ss t", "%-I:%M:%S %p", true},
                    PictureCase{"UnpaddedMinutesAndSeconds", "H:m:s", "%-H:%M:%S", false},
                    PictureCase{"Finnish", "H.mm.ss", "%-H.%M.%S", false},
                    PictureCase{"QuotedLiteral", "HH'h'mm'm'ss's'", "%Hh%Mm%Ss", false},
                    PictureCase{"QuotedQuote", "HH:mm:ss 'o''clock'", "%H:%M:%S o'clock", false},
                    PictureCase{"PercentIsLiteral", "HH:mm:ss '%'", "%H:%M:%S %%", false},
                    PictureCase{"Utf8Literal", "HH:mm:ss 'Uhr\xc2\xb7'", "%H:%M:%S Uhr\xc2\xb7",
                                false},
                    PictureCase{"NoSeconds", "HH:mm", "%H:%M:%S", false},
                    PictureCase{"NoSecondsTwelveHour", "h:mm tt", "%-I:%M:%S %p", false},
                    PictureCase{"NoSecondsDotted", "HH.mm", "%H.%M.%S", false},
                    PictureCase{"NoSecondsLetterSeparator", "HH'h'mm", "%Hh%M:%S", false},
                    PictureCase{"HoursOnly", "HH", "%H:%M:%S", false},
                    PictureCase{"DateDropped", "dd.MM.yyyy HH:mm:ss", "%H:%M:%S", false},
                    PictureCase{"TrailingDateDropped", "HH:mm:ss dddd", "%H:%M:%S", false},
                    PictureCase{"Empty", "", "%H:%M:%S", false},
                    PictureCase{"NoHours", "mm:ss", "%H:%M:%S", false}),
    [](const testing::TestParamInfo<PictureCase>& info) { return info.param.name; });

}  // namespace
