#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/Form1Controls.h"
#include "core/Form1State.h"
#include "text/Catalogue.h"

namespace tavimor {

// The commands another process of the same user sends to the open stopwatch window
// ("tavimor --start", a desktop action, a jump list, a script on the session bus), and every
// decision about them, the same for every platform: which button each one presses, when it
// acts, how a name from a message is read, and what the sending program says and ends with.
// The platforms carry the commands (the session bus, a window message) and nothing else.
//
// A command acts as a press of its button does (Form1State, PressedBy::Command), and only
// while that button is shown: Start while stopped, ZwischenZeit and Stopp while running, clear
// while stopped. Continue has no button: it continues the run an earlier session left on,
// while the window offers one (SessionContinuation). Where several windows are open, the one
// started last acts. Where none is open, --start opens one and starts it, --continue opens
// one and continues the run, and the other commands do nothing.
enum class RemoteCommand { Start, Split, Stop, Clear, Continue };

namespace Remote {

// The exit status of a command that did nothing: its button was not shown, no window was
// open, or the window did not answer in time.
inline constexpr int kNotDone = 1;

// How long the sending program waits, in all, for the window's answer (milliseconds).
inline constexpr int kAnswerTimeoutMs = 800;

// Each command's names and texts: the one table that the bus, the window messages, the command
// line, the taskbar's jump list and the desktop entry's actions read. A command is added here
// and nowhere else: the command line's option, the bus method, the window message and, for a
// launcher command, the jump list's task and the desktop action follow from its row.
struct CommandNames {
    RemoteCommand command;
    std::string_view method;  // in a message and on the bus: "Split"; the desktop action's id
    std::string_view option;  // the option that gives it, without dashes: "split"
    std::optional<Form1Controls::Button> button;  // the button it presses; none for Continue
    std::string_view title;  // English, for i18n(): its name in a menu ("Split Time")
    std::string_view help;   // English, for i18n(): what its option does, for --help
    bool launcher;  // offered where the program is launched: a desktop action, a jump list task
};
// (Sized by its rows: std::to_array counts them.)
inline constexpr auto kCommands = std::to_array<CommandNames>({
    {RemoteCommand::Start, "Start", "start", Form1Controls::Button::Start, i18nNoop("Start"),
     i18nNoop("Start the open stopwatch, or open one and start it."), true},
    {RemoteCommand::Split, "Split", "split", Form1Controls::Button::ZwischenZeit,
     i18nNoop("Split Time"), i18nNoop("Record a split time in the open stopwatch."), true},
    {RemoteCommand::Stop, "Stop", "stop", Form1Controls::Button::Stopp, i18nNoop("Stop"),
     i18nNoop("Stop the open stopwatch."), true},
    {RemoteCommand::Clear, "Clear", "clear", Form1Controls::Button::cmdClear, i18nNoop("Clear"),
     i18nNoop("Empty the log of the open stopwatch."), false},
    {RemoteCommand::Continue, "Continue", "continue", std::nullopt, i18nNoop("Continue last run"),
     i18nNoop("Continue the run an earlier session left on."), false},
});

// The longest method name of the table, in bytes: a window message naming a command is no
// longer.
constexpr std::size_t longestMethodName() {
    std::size_t longest = 0;
    for (const CommandNames& row : kCommands) longest = std::max(longest, row.method.size());
    return longest;
}

// The row of a command, and of the command that presses a button; every one has one.
constexpr const CommandNames& names(RemoteCommand command) {
    for (const CommandNames& row : kCommands) {
        if (row.command == command) return row;
    }
    return kCommands.front();
}
constexpr const CommandNames& names(Form1Controls::Button button) {
    for (const CommandNames& row : kCommands) {
        if (row.button == button) return row;
    }
    return kCommands.front();
}

// The command's name in a message and on the bus (its row's method): "Start", "Split", ...
std::string_view methodName(RemoteCommand command);

// The command named by a message, checked as the command line is: one of the table's method
// names exactly, nothing around it. Anything else is no command, and the message is ignored.
std::optional<RemoteCommand> fromMethodName(std::string_view name);

// The option that gives the command, without dashes: "start", "split", ...
std::string_view optionName(RemoteCommand command);

// The command's name in a menu, in the user's language: "Start", "Split Time", "Stop", "Clear".
std::string title(RemoteCommand command);

// The button the command presses; none for Continue.
std::optional<Form1Controls::Button> button(RemoteCommand command);

// Carries a command out in the window it reached: presses its button as a command does, or
// continues the offered run. `Window` has press(Button, PressedBy) and continueRun(), each
// returning whether it acted. Returns whether the command acted.
template <class Window>
bool carryOut(RemoteCommand command, Window& window) {
    const std::optional<Form1Controls::Button> pressed = button(command);
    return pressed ? window.press(*pressed, PressedBy::Command) : window.continueRun();
}

// What became of a command sent to the open windows, as the platform found out.
struct Delivery {
    enum class Result {
        NoWindow,  // no stopwatch window is open
        Acted,     // the window started last pressed the button (continued the run)
        NotShown,  // ... did nothing: the button is not shown (no run is offered)
        NoAnswer,  // ... did not answer within kAnswerTimeoutMs
        Gone,      // ... was gone when the command reached it; `detail` says how
        Failed,    // the way to the window failed otherwise; `detail` says how
    };
    Result result = Result::NoWindow;
    int windows = 0;          // how many stopwatch windows are open (when one was found)
    long long processId = 0;  // the process of the window started last; 0: unknown
    std::string detail;       // for Gone and Failed: the platform's words, UTF-8
};

// What the sending program does after a delivery.
struct Report {
    // --start or --continue with no window open: open one here and start it (continue the run)
    bool opensWindow = false;
    int exitStatus = 0;  // otherwise: end with this
    std::string text;    // one line ending "\n", or nothing; UTF-8
    bool toStandardError = false;
};

// `program` is the program's name as in the command line's messages ("tavimor"). A window
// gone meanwhile counts as none open where it was the only one (it closed between the look
// and the call), and as a failure where others are open.
Report report(RemoteCommand command, const Delivery& delivery, std::string_view program);

}  // namespace Remote

}  // namespace tavimor
