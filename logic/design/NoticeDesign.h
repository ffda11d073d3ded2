#pragma once

#include "design/Form1Layout.h"

namespace tavimor {

// The notice inside the window that tells of the journal (see JournalProblem): where it sits
// and its colours, the same in every window. It lies over the column header, the credit and
// the rule under the header, above the display line and left of the buttons, which it never
// covers; those come back when it goes. It takes no focus: the keys stay where they were.
namespace NoticeDesign {

inline constexpr Form1Layout::Rect kPlace{0, 0, 4200, 690};  // twips, as Form1Layout
inline constexpr Form1Layout::Rgb kBack{255, 255, 192};
inline constexpr Form1Layout::Rgb kText{0, 0, 0};
inline constexpr int kFontSize = 165;  // twentieths of a point: 11 pixels at 96 dpi
// The width of the buttons of an offer (continue a run, leave it), stacked at the notice's end.
inline constexpr int kOfferButtonWidth = 1200;  // twips: 80 pixels at 96 dpi
// The gap that keeps the offer's buttons off the notice's frame and its text off the buttons.
inline constexpr int kGap = 45;  // twips: 3 pixels at 96 dpi

// Where the offer's button `row` lies (0: Continue, 1: Leave), in pixels at `dpi`, inside the
// notice's area of `width` by `height` pixels: at its end side (the left in a language written
// right to left) a gap from the frame, the two stacked, each half the height within the gaps.
constexpr Form1Layout::Rect offerButton(int row, int width, int height, bool rightToLeft,
                                        int dpi = 96) {
    const int gap = Form1Layout::pixels(kGap, dpi);
    const int buttonWidth = Form1Layout::pixels(kOfferButtonWidth, dpi);
    const int buttonHeight = (height - 2 * gap) / 2;
    return {rightToLeft ? gap : width - buttonWidth - gap, gap + row * buttonHeight, buttonWidth,
            buttonHeight};
}
static_assert(offerButton(1, 280, 44, false).left == 197 &&
              offerButton(1, 280, 44, true).left == 3);
static_assert(offerButton(0, 280, 44, false).top == 3 && offerButton(1, 280, 44, false).top == 22);

// The room at the end side that the text leaves to the buttons while they show, in pixels at
// `dpi`: their width and a gap on either side.
constexpr int offerRoom(int dpi = 96) {
    return Form1Layout::pixels(kOfferButtonWidth, dpi) + 2 * Form1Layout::pixels(kGap, dpi);
}

// Whether the notice keeps clear of every button and of both boxes, at any place of theirs.
constexpr bool keepsClear() {
    const auto apart = [](const Form1Layout::Rect& a, const Form1Layout::Rect& b) {
        return a.left + a.width <= b.left || b.left + b.width <= a.left ||
               a.top + a.height <= b.top || b.top + b.height <= a.top;
    };
    for (const Form1Layout::ButtonDesign& button : Form1Layout::kButtons) {
        if (!apart(kPlace, button.place)) return false;
    }
    return apart(kPlace, Form1Layout::kText1.place) && apart(kPlace, Form1Layout::kText2.place);
}
static_assert(keepsClear());

}  // namespace NoticeDesign

}  // namespace tavimor
