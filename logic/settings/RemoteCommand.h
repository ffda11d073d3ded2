#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/Form1Controls.h"

namespace tavimor {

// The commands another process of the same user sends to the open stopwatch window
// ("tavimor --start", a desktop action, a jump list, a script on the session bus), and every
// decision about them, the same for every platform: which button each one presses, when it
// acts, how a name from a message is read, and what the sending program says and ends with.
// The platforms carry the commands (the session bus, a window message) and nothing else.
//
// A command acts as a press of its button does (Form1State, PressedBy::Command), and only
// while that button is shown: Start while stopped, ZwischenZeit and Stopp while running, clear
// while stopped. Where several windows are open, the one started last acts. Where none is
// open, --start opens one and starts it, and the other commands do nothing.
enum class RemoteCommand { Start, Split, Stop, Clear };

namespace Remote {

// The exit status of a command that did nothing: its button was not shown, no window was
// open, or the window did not answer in time.
inline constexpr int kNotDone = 1;

// How long the sending program waits, in all, for the window's answer (milliseconds).
inline constexpr int kAnswerTimeoutMs = 800;

// The command's name in a message and on the bus: "Start", "Split", "Stop", "Clear".
std::string_view methodName(RemoteCommand command);

// The command named by a message, checked as the command line is: one of the four names
// exactly, nothing around it. Anything else is no command, and the message is ignored.
std::optional<RemoteCommand> fromMethodName(std::string_view name);

// The option that gives the command, without dashes: "start", "split", "stop", "clear".
std::string_view optionName(RemoteCommand command);

// The button the command presses.
Form1Controls::Button button(RemoteCommand command);

// What became of a command sent to the open windows, as the platform found out.
struct Delivery {
    enum class Result {
        NoWindow,  // no stopwatch window is open
        Acted,     // the window started last pressed the button
        NotShown,  // ... did nothing: the button is not shown
        NoAnswer,  // ... did not answer within kAnswerTimeoutMs
        Failed,    // the way to the window failed otherwise; `detail` says how
    };
    Result result = Result::NoWindow;
    int windows = 0;          // how many stopwatch windows are open (when one was found)
    long long processId = 0;  // the process of the window started last; 0: unknown
    std::string detail;       // for Failed: the platform's words, UTF-8
};

// What the sending program does after a delivery.
struct Report {
    bool opensWindow = false;  // --start with no window open: open one here and start it
    int exitStatus = 0;        // otherwise: end with this
    std::string text;          // one line ending "\n", or nothing; UTF-8
    bool toStandardError = false;
};

// `program` is the program's name as in the command line's messages ("tavimor").
Report report(RemoteCommand command, const Delivery& delivery, std::string_view program);

}  // namespace Remote

}  // namespace tavimor
