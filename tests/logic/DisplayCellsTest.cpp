// Which stretches of the display line a new text repaints, in a made-up font: digits ten
// units wide, the full stop four, and the Arabic decimal separator (two bytes in UTF-8, one
// cell) seven, its ink one unit beyond its cell on either side.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "design/DisplayCells.h"

using namespace tavimor;
using DisplayCells::Cell;
using DisplayCells::Span;

namespace {

std::vector<Cell> placed(std::u16string_view text) {
    std::vector<Cell> cells;
    double at = 0;
    for (const char16_t c : text) {
        const double width = c == u'.' ? 4 : c == u'\u066B' ? 7 : 10;
        const double overhang = c == u'\u066B' ? 1 : 0;
        cells.push_back(Cell{c, at, at - overhang, at + width + overhang});
        at += width;
    }
    return cells;
}

struct SpanCase {
    const char* name;
    std::u16string before;
    std::u16string after;
    std::size_t room;  // how many spans the caller takes
    std::vector<std::pair<double, double>> expected;
    friend void PrintTo(const SpanCase& c, std::ostream* os) { *os << c.name; }
};

class ChangedSpans : public testing::TestWithParam<SpanCase> {};

TEST_P(ChangedSpans, HoldTheInkOfEachChangedCellOldAndNew) {
    const SpanCase& c = GetParam();
    const std::vector<Cell> before = placed(c.before);
    const std::vector<Cell> after = placed(c.after);
    std::vector<Span> spans(c.room);
    const std::size_t count = DisplayCells::changedSpans(before, after, spans);
    std::vector<std::pair<double, double>> got;
    for (std::size_t i = 0; i < count; ++i) got.emplace_back(spans[i].left, spans[i].right);
    EXPECT_EQ(got, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ChangedSpans,
    testing::Values(
        SpanCase{"Unchanged", u"0012.34", u"0012.34", 4, {}},
        SpanCase{"SameLengthLastDigit", u"0012.34", u"0012.35", 4, {{54, 64}}},
        SpanCase{"SameLengthApart", u"0012.99", u"0013.00", 4, {{30, 40}, {44, 64}}},
        SpanCase{"Growing", u"12", u"12.5", 4, {{20, 34}}},
        SpanCase{"FromEmpty", u"", u"12", 4, {{0, 20}}},
        SpanCase{"Shrinking", u"0012.35", u"0012", 4, {{40, 64}}},
        // A separator of two bytes takes one cell: the digit after it is the one repainted.
        SpanCase{"TwoByteSeparatorTick", u"0012\u066B34", u"0012\u066B35", 4, {{57, 67}}},
        // A wider separator moves the digits after it: they are repainted although the same.
        SpanCase{"SeparatorOfAnotherWidth", u"0012.34", u"0012\u066B34", 4, {{39, 67}}},
        SpanCase{"MoreChangesThanRoom", u"0000000", u"0101010", 2, {{10, 20}, {30, 60}}},
        SpanCase{"NoRoom", u"0012.34", u"0012.35", 0, {}}),
    [](const testing::TestParamInfo<SpanCase>& info) { return std::string(info.param.name); });

}  // namespace
