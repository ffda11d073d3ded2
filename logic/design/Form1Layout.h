#pragma once

#include <array>
#include <cstdint>

#include "core/Form1Controls.h"

namespace tavimor {

// The stopwatch window's design, drawn from by every window that shows it: places and sizes in
// twips (1/1440 inch; 15 twips to a pixel at 96 dots per inch) measured from the top left of
// the client area, colours as red, green, blue, font sizes in twentieths of a point, captions
// as UTF-8. Plain constant data: a change of layout is made here and nowhere else.
namespace Form1Layout {

// Twips as whole pixels at `dpi` dots per inch (at 96, a pixel is 15 twips): the nearest,
// halves away from zero, as the Windows API's MulDiv rounds.
constexpr int pixels(int twips, int dpi = 96) {
    const long long scaled = static_cast<long long>(twips) * dpi;
    return static_cast<int>(scaled >= 0 ? (scaled + 720) / 1440 : -((720 - scaled) / 1440));
}
static_assert(pixels(7) == 0 && pixels(8) == 1 && pixels(6210) == 414);
static_assert(pixels(1125, 144) == 113 && pixels(-1125, 144) == -113);  // 112.5: away from zero

struct Rgb {
    std::uint8_t red, green, blue;
};

struct Rect {
    int left, top, width, height;
};

struct Segment {
    int x1, y1, x2, y2;
};

// Where a colour comes from: a fixed value, or the platform's window-text colour.
struct Colour {
    Rgb rgb;
    bool windowText;
};
constexpr Colour fixed(Rgb rgb) { return {rgb, false}; }
constexpr Colour kWindowText{{0, 0, 0}, true};

struct Font {
    int size;  // twentieths of a point
    bool bold;
    bool underline;
};

// The window's controls, in the order the window holds them.
enum class Control {
    cmdClear,
    Start,
    ZwischenZeit,
    Stopp,
    Text1,
    Text2,
    Timer1,
    Label2,
    Line4,
    Line3,
    Line2,
    Line1,
    Label1
};

inline constexpr const char* kFace = "MS Sans Serif";  // the face of every font below
// kFace's TrueType twin, with the same metrics, for systems where kFace is a bitmap font that
// cannot be scaled smoothly (Windows).
inline constexpr const char* kTrueTypeFace = "Microsoft Sans Serif";
inline constexpr Font kSmallFont{195, true, true};  // 9.75 pt, the buttons at the top
inline constexpr Font kLargeFont{240, true, true};  // 12 pt, the buttons below
inline constexpr Font kBoxFont{195, true, false};   // the two boxes and the header

struct Window {
    const char* caption;
    int clientWidth, clientHeight;
    // The place on the screen the design stored, kept as a record of the design and unused on
    // purpose: a window opens where the desktop puts it, or where its user left it (the
    // window's place in the settings), never at a fixed place of another screen.
    int left, top;
    Rgb back;
};
inline constexpr Window kWindow{"Tavimor", 6210, 3450, 6090, 5550, {128, 128, 128}};

struct ButtonDesign {
    Control control;
    Form1Controls::Button button;
    const char* caption;
    Rect place;
    Rgb back;
    Font font;
};
inline constexpr std::array<ButtonDesign, 4> kButtons{{
    {Control::cmdClear,
     Form1Controls::Button::cmdClear,
     "clear",
     {4230, 45, 1935, 1125},
     {255, 192, 128},
     kSmallFont},
    {Control::Start,
     Form1Controls::Button::Start,
     "Start",
     {4215, 1200, 1950, 2175},
     {255, 192, 192},
     kLargeFont},
    {Control::ZwischenZeit,
     Form1Controls::Button::ZwischenZeit,
     "ZwischenZeit",
     {4230, 30, 1935, 1125},
     {208, 208, 192},
     kSmallFont},
    {Control::Stopp,
     Form1Controls::Button::Stopp,
     "Stopp",
     {4230, 1200, 1935, 2160},
     {192, 208, 192},
     kLargeFont},
}};

struct TextBoxDesign {
    Control control;
    Form1Controls::TextBox box;
    Rect place;
    Rgb back;
    Rgb text;
    Font font;
    bool multiLine;  // several lines and a vertical scroll bar; else one line
    const char* designText;
    const char* accessibleName;  // the name assistive tools tell, in every language
};
inline constexpr TextBoxDesign kText1{Control::Text1,
                                      Form1Controls::TextBox::Text1,
                                      {450, 1178, 3615, 2175},
                                      {80, 0, 0},
                                      {255, 0, 0},
                                      kBoxFont,
                                      true,
                                      "",
                                      "Protokoll"};
inline constexpr TextBoxDesign kText2{Control::Text2,
                                      Form1Controls::TextBox::Text2,
                                      {450, 698, 3630, 375},
                                      {0, 128, 0},
                                      {0, 255, 0},
                                      kBoxFont,
                                      false,
                                      "Text2",
                                      "Anzeige"};

struct LabelDesign {
    Control control;
    const char* caption;  // also the name assistive tools tell
    Rect place;
    Rgb back;
    Colour text;
    Font font;
    bool platformFont;  // the platform's default font instead of `font`
};
inline constexpr LabelDesign kLabel1{Control::Label1,
                                     " StopZeit(s)       ][       TimeStamp",
                                     {465, 105, 3615, 375},
                                     {128, 128, 128},
                                     kWindowText,
                                     kBoxFont,
                                     false};
inline constexpr LabelDesign kLabel2{
    Control::Label2, "\u00a9 TV", {15, 375, 570, 195}, {128, 128, 128}, fixed({255, 0, 0}),
    kBoxFont,        true};

struct LineDesign {
    Control control;
    Segment segment;
    int widthPixels;  // pen width at 96 dots per inch
    Colour colour;
    const char* accessibleName;  // for a window whose lines are objects of their own
};
// The arrow's left barb.
inline constexpr LineDesign kLine4{
    Control::Line4, {60, 1680, 195, 1230}, 3, fixed({255, 0, 0}), "Pfeil, linke Spitze"};
// The arrow's right barb.
inline constexpr LineDesign kLine3{
    Control::Line3, {360, 1680, 195, 1215}, 3, fixed({255, 0, 0}), "Pfeil, rechte Spitze"};
// The arrow's shaft.
inline constexpr LineDesign kLine2{
    Control::Line2, {195, 1230, 195, 3315}, 3, fixed({255, 0, 0}), "Pfeil"};
// The rule under the header.
inline constexpr LineDesign kLine1{
    Control::Line1, {465, 480, 4065, 480}, 3, kWindowText, "Trennlinie"};
// In the order the window holds them.
inline constexpr std::array<LineDesign, 4> kLines{kLine4, kLine3, kLine2, kLine1};

inline constexpr int kTimerIntervalMs = 10;  // Timer1, not ticking at start

// Tab order, first to last. Labels take no focus and hidden buttons are passed over.
inline constexpr std::array<Control, 8> kTabOrder{
    Control::Text2, Control::Text1,  Control::Stopp,    Control::ZwischenZeit,
    Control::Start, Control::Label1, Control::cmdClear, Control::Label2};

constexpr const ButtonDesign& button(Form1Controls::Button which) {
    for (const ButtonDesign& design : kButtons) {
        if (design.button == which) return design;
    }
    return kButtons[0];
}

// The other button of the same place: Start and Stopp, cmdClear and ZwischenZeit take turns.
constexpr Form1Controls::Button buttonInSamePlace(Form1Controls::Button which) {
    const Rect& place = button(which).place;
    for (const ButtonDesign& design : kButtons) {
        const Rect& other = design.place;
        if (design.button != which && other.left < place.left + place.width &&
            place.left < other.left + other.width && other.top < place.top + place.height &&
            place.top < other.top + other.height) {
            return design.button;
        }
    }
    return which;
}
static_assert(buttonInSamePlace(Form1Controls::Button::Start) == Form1Controls::Button::Stopp);
static_assert(buttonInSamePlace(Form1Controls::Button::cmdClear) ==
              Form1Controls::Button::ZwischenZeit);

}  // namespace Form1Layout

}  // namespace tavimor
