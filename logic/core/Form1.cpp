#include "core/Form1.h"

#include <string>
#include <utility>

#include "core/Clock.h"
#include "core/RecordKinds.h"
#include "core/SharedText.h"

namespace tavimor {

namespace {

using TextBox = Form1Controls::TextBox;
using Button = Form1Controls::Button;

constexpr const char* kLineBreak = "\r\n";

// A record's line: the elapsed time, the kind's label, the time of day, the line end.
std::string recordLine(const std::string& elapsed, RecordKind kind, const std::string& time) {
    std::string line = elapsed;
    line.append(RecordKinds::row(kind).label).append(time).append(kLineBreak);
    return line;
}

}  // namespace

Form1::Form1(Form1Controls& controls, Clock& clock) : controls_(controls), clock_(clock) {}

// A fresh reading minus StartZeit, measured on the monotonic clock where the wall clock was set
// since the start (see Clock::elapsed).
float Form1::elapsedNow() const { return Clock::elapsed(StartZeit, clock_.read()); }

std::string Form1::elapsedText() const { return clock_.formatElapsed(elapsedNow()); }

void Form1::Form_Load() {
    StartZeit = clock_.read();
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
    StartZeit = clock_.read();
    const std::string zero = clock_.formatElapsed(0);
    const std::string time = clock_.timeOfDayText();
    const SharedText log = controls_.getText(TextBox::Text1);
    controls_.setText(TextBox::Text1, recordLine(zero, RecordKind::Start, time) + log);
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
    controls_.setText(TextBox::Text1, recordLine(elapsed, RecordKind::ZwischenZeit, time) + log);
}

void Form1::Stopp_MouseDown() {
    controls_.setTimerEnabled(false);
    const std::string elapsed = clock_.formatElapsed(elapsedNow());
    const std::string time = clock_.timeOfDayText();
    const SharedText log = controls_.getText(TextBox::Text1);
    controls_.setText(TextBox::Text1,
                      kLineBreak + recordLine(elapsed, RecordKind::Stopp, time) + log);
    controls_.setText(TextBox::Text2, elapsed);
    controls_.setVisible(Button::Stopp, false);
    controls_.setVisible(Button::Start, true);
    controls_.setVisible(Button::cmdClear, true);
    controls_.setVisible(Button::ZwischenZeit, false);
}

void Form1::Timer1_Timer() {
    std::string line = clock_.formatElapsed(elapsedNow());
    line.append(kLaufendLabel).append(clock_.timeOfDayText());
    controls_.setText(TextBox::Text2, std::move(line));
}

void Form1::cmdClear_Click() { controls_.setText(TextBox::Text1, ""); }

void Form1::press(Button button) {
    switch (button) {
        case Button::Start:
            Start_MouseDown();
            break;
        case Button::ZwischenZeit:
            ZwischenZeit_MouseDown();
            break;
        case Button::Stopp:
            Stopp_MouseDown();
            break;
        case Button::cmdClear:
            cmdClear_Click();
            break;
    }
}

}  // namespace tavimor
