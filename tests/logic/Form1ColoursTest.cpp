// The colours the window paints its parts in: the design's entries (Form1Layout, NoticeDesign)
// with high contrast off, the system's with it on, and every text and line standing out from
// what it is drawn on.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "design/Form1Colours.h"
#include "design/Form1Layout.h"
#include "design/NoticeDesign.h"

using namespace tavimor;
using Form1Layout::Rgb;

namespace {

bool operator==(const Rgb& a, const Rgb& b) {
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}
bool operator==(const Form1Colours::Pair& a, const Form1Colours::Pair& b) {
    return a.text == b.text && a.back == b.back;
}
std::string show(const Rgb& c) {
    return "(" + std::to_string(c.red) + ", " + std::to_string(c.green) + ", " +
           std::to_string(c.blue) + ")";
}
std::string show(const Form1Colours::Pair& p) { return show(p.text) + " on " + show(p.back); }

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

// A design colour under a system scheme: its own, or the system's window text.
Rgb designed(const Form1Layout::Colour& colour, const Form1Colours::System& system) {
    return colour.windowText ? system.windowText : colour.rgb;
}

// Each part of a palette that has a text (or a line) and a back, by name.
struct Part {
    std::string name;
    Form1Colours::Pair colours;
};
std::vector<Part> parts(const Form1Colours::Palette& p) {
    std::vector<Part> all;
    for (std::size_t i = 0; i < p.buttons.size(); ++i) {
        all.push_back({Form1Layout::kButtons[i].caption, p.buttons[i]});
    }
    all.push_back({"Text1", p.text1});
    all.push_back({"Text2", p.text2});
    all.push_back({"Label1", p.label1});
    all.push_back({"Label2", p.label2});
    for (std::size_t i = 0; i < p.lines.size(); ++i) {
        all.push_back({Form1Layout::kLines[i].accessibleName, {p.lines[i], p.window}});
    }
    all.push_back({"notice", p.notice});
    return all;
}

TEST(Form1ColoursTest, HighContrastOffPaintsTheDesignsEntries) {
    for (const Form1Colours::System& system : {kLight, kBlack}) {
        const Form1Colours::Palette p = Form1Colours::choose(false, system);
        EXPECT_TRUE(p.window == Form1Layout::kWindow.back) << show(p.window);
        // In the order of the design's tables: a part painted in another's colours shows.
        for (std::size_t i = 0; i < p.buttons.size(); ++i) {
            const Form1Colours::Pair button{{0, 0, 0}, Form1Layout::kButtons[i].back};  // black
            EXPECT_TRUE(p.buttons[i] == button)
                << show(p.buttons[i]) << ", " << Form1Layout::kButtons[i].caption;
        }
        EXPECT_TRUE(p.text1 ==
                    (Form1Colours::Pair{Form1Layout::kText1.text, Form1Layout::kText1.back}))
            << show(p.text1);
        EXPECT_TRUE(p.text2 ==
                    (Form1Colours::Pair{Form1Layout::kText2.text, Form1Layout::kText2.back}))
            << show(p.text2);
        for (const auto& [pair, label] : {std::pair{p.label1, &Form1Layout::kLabel1},
                                          std::pair{p.label2, &Form1Layout::kLabel2}}) {
            EXPECT_TRUE(pair == (Form1Colours::Pair{designed(label->text, system), label->back}))
                << show(pair) << ", " << label->caption;
        }
        for (std::size_t i = 0; i < p.lines.size(); ++i) {
            EXPECT_TRUE(p.lines[i] == designed(Form1Layout::kLines[i].colour, system))
                << show(p.lines[i]) << ", " << Form1Layout::kLines[i].accessibleName;
        }
        EXPECT_TRUE(p.notice == (Form1Colours::Pair{NoticeDesign::kText, NoticeDesign::kBack}))
            << show(p.notice);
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

// Under either scheme, with high contrast on or off, no text is painted in its own back's
// colour and no line in the window's: a part whose design colour follows the system's window
// text still stands out from the design's fixed back.
TEST(Form1ColoursTest, EveryTextAndLineStandsOutFromItsBack) {
    for (const bool highContrast : {false, true}) {
        for (const Form1Colours::System* system : {&kLight, &kBlack}) {
            for (const Part& part : parts(Form1Colours::choose(highContrast, *system))) {
                EXPECT_FALSE(part.colours.text == part.colours.back)
                    << part.name << ": " << show(part.colours)
                    << (highContrast ? ", high contrast" : "")
                    << (system == &kBlack ? ", black scheme" : ", light scheme");
            }
        }
    }
}

}  // namespace
