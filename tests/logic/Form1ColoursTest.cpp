#include <gtest/gtest.h>

#include "design/Form1Colours.h"
#include "design/Form1Layout.h"

using namespace tavimor;
using Form1Layout::Rgb;

namespace {

bool operator==(const Rgb& a, const Rgb& b) {
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}
bool operator==(const Form1Colours::Pair& a, const Form1Colours::Pair& b) {
    return a.text == b.text && a.back == b.back;
}

// Two system schemes: the usual light one, and a high-contrast black one whose colours are
// none of the design's.
const Form1Colours::System kLight{.window = {255, 255, 255},
                                  .windowText = {0, 0, 0},
                                  .buttonFace = {240, 240, 240},
                                  .buttonText = {0, 0, 0},
                                  .info = {255, 255, 225},
                                  .infoText = {0, 0, 0}};
const Form1Colours::System kBlack{.window = {0, 0, 0},
                                  .windowText = {255, 255, 255},
                                  .buttonFace = {16, 16, 16},
                                  .buttonText = {255, 255, 0},
                                  .info = {0, 0, 64},
                                  .infoText = {0, 255, 255}};

TEST(Form1ColoursTest, HighContrastOffKeepsTheDesignWhateverTheSystemColours) {
    for (const Form1Colours::System& system : {kLight, kBlack}) {
        const Form1Colours::Palette p = Form1Colours::choose(false, system);
        EXPECT_TRUE(p.window == (Rgb{128, 128, 128}));
        for (std::size_t i = 0; i < p.buttons.size(); ++i) {
            EXPECT_TRUE(p.buttons[i] ==
                        (Form1Colours::Pair{{0, 0, 0}, Form1Layout::kButtons[i].back}));
        }
        EXPECT_TRUE(p.text1 == (Form1Colours::Pair{{255, 0, 0}, {80, 0, 0}}));
        EXPECT_TRUE(p.text2 == (Form1Colours::Pair{{0, 255, 0}, {0, 128, 0}}));
        EXPECT_TRUE(p.label2 == (Form1Colours::Pair{{255, 0, 0}, {128, 128, 128}}));
        EXPECT_TRUE(p.lines[0] == (Rgb{255, 0, 0}));  // the arrow keeps its red
        // The header and its rule are drawn in the system's window-text colour by design.
        EXPECT_TRUE(p.label1 == (Form1Colours::Pair{system.windowText, {128, 128, 128}}));
        EXPECT_TRUE(p.lines[3] == system.windowText);
        EXPECT_TRUE(p.notice == (Form1Colours::Pair{{0, 0, 0}, {255, 255, 192}}));
        EXPECT_FALSE(p.focusFollowsCues);
    }
}

TEST(Form1ColoursTest, HighContrastOnTakesEveryPartFromTheSystem) {
    for (const Form1Colours::System& system : {kLight, kBlack}) {
        const Form1Colours::Palette p = Form1Colours::choose(true, system);
        const Form1Colours::Pair text{system.windowText, system.window};
        EXPECT_TRUE(p.window == system.window);
        for (const Form1Colours::Pair& button : p.buttons) {
            EXPECT_TRUE(button == (Form1Colours::Pair{system.buttonText, system.buttonFace}));
        }
        for (const Form1Colours::Pair& part : {p.text1, p.text2, p.label1, p.label2}) {
            EXPECT_TRUE(part == text);
        }
        for (const Rgb& line : p.lines) EXPECT_TRUE(line == system.windowText);
        EXPECT_TRUE(p.notice == (Form1Colours::Pair{system.infoText, system.info}));
        EXPECT_TRUE(p.focusFollowsCues);
    }
}

}  // namespace
