#include "core/Form1.h"

#include <string>

#include "core/Clock.h"
#include "core/SharedText.h"

namespace tavimor {

namespace {

using TextBox = Form1Controls::TextBox;
using Button = Form1Controls::Button;

constexpr const char* kStartLabel = "        START     ";
constexpr const char* kZwischenLabel = "    ZWISCHEN  ";
constexpr const char* kStoppLabel = "        STOPP     ";
constexpr const char* kLaufendLabel = "       laufend      ";
constexpr const char* kLineBreak = "\r\n";

}  // namespace

Form1::Form1(Form1Controls& controls, const Clock& clock) : controls_(controls), clock_(clock) {}

// A fresh reading minus StartZeit, measured on the monotonic clock where the wall clock was set
// since the start (see Clock::elapsed).
float Form1::elapsedNow() const {
    const float now = clock_.secondsSinceMidnight();
    return Clock::elapsed(StartZeit, startMoment_, now, clock_.lastMoment());
}

void Form1::Form_Load() {
    StartZeit = clock_.secondsSinceMidnight();
    startMoment_ = clock_.lastMoment();
    controls_.setText(TextBox::Text1, "");
    controls_.setText(TextBox::Text2, "");
    controls_.setVisible(Button::Stopp, false);
    controls_.setVisible(Button::Start, true);
    controls_.setVisible(Button::ZwischenZeit, false);
    controls_.showForm();
    controls_.setFocus(Button::Start);
}

void Form1::Start_MouseDown() {
    controls_.setTimerEnabled(true);
    StartZeit = clock_.secondsSinceMidnight();
    startMoment_ = clock_.lastMoment();
    const std::string zero = clock_.formatElapsed(0);
    const std::string time = clock_.timeOfDayText();
    const SharedText log = controls_.getText(TextBox::Text1);
    controls_.setText(TextBox::Text1, zero + kStartLabel + time + kLineBreak + log);
    controls_.setVisible(Button::Stopp, true);
    controls_.setFocus(Button::Stopp);
    controls_.setVisible(Button::Start, false);
    controls_.setVisible(Button::cmdClear, false);
    controls_.setVisible(Button::ZwischenZeit, true);
}

void Form1::ZwischenZeit_MouseDown() {
    const std::string elapsed = clock_.formatElapsed(elapsedNow());
    const std::string time = clock_.timeOfDayText();
    const SharedText log = controls_.getText(TextBox::Text1);
    controls_.setText(TextBox::Text1, elapsed + kZwischenLabel + time + kLineBreak + log);
}

void Form1::Stopp_MouseDown() {
    controls_.setTimerEnabled(false);
    const std::string elapsed = clock_.formatElapsed(elapsedNow());
    const std::string time = clock_.timeOfDayText();
    const SharedText log = controls_.getText(TextBox::Text1);
    controls_.setText(TextBox::Text1, kLineBreak + elapsed + kStoppLabel + time + kLineBreak + log);
    controls_.setText(TextBox::Text2, elapsed);
    controls_.setVisible(Button::Stopp, false);
    controls_.setVisible(Button::Start, true);
    controls_.setVisible(Button::cmdClear, true);
    controls_.setVisible(Button::ZwischenZeit, false);
}

void Form1::Timer1_Timer() {
    const std::string elapsed = clock_.formatElapsed(elapsedNow());
    const std::string time = clock_.timeOfDayText();
    controls_.setText(TextBox::Text2, elapsed + kLaufendLabel + time);
}

void Form1::cmdClear_Click() { controls_.setText(TextBox::Text1, ""); }

}  // namespace tavimor
