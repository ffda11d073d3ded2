/*
 * Reads each command's names from its row of kCommands and turns a Delivery into the Report the
 * sending program acts on. report() first lets outcome() fold Gone into NoWindow or Failed, then
 * picks the exit status, the stream and one whole translated sentence for that case.
 */
#include "settings/RemoteCommand.h"

#include "design/Form1Layout.h"
#include "text/Catalogue.h"

namespace tavimor::Remote {

namespace {

// The button's caption, as the window shows it; the command's title where it has no button.
std::string caption(RemoteCommand command) {
    // Continue has no button, so it is named by its translated title instead of a caption.
    const std::optional<Form1Controls::Button> button = names(command).button;
    return button ? std::string(Form1Layout::button(*button).caption) : title(command);
}

// Every report line reads "program: text" and ends in a newline.
std::string line(std::string_view program, const std::string& text) {
    return std::string(program) + ": " + text + "\n";
}

// What a delivery comes to: a window gone meanwhile is none where it was the only one.
Delivery::Result outcome(const Delivery& delivery) {
    // Gone with one window becomes NoWindow, so --start opens a window here; Gone with three
    // becomes Failed.
    if (delivery.result != Delivery::Result::Gone) return delivery.result;
    return delivery.windows <= 1 ? Delivery::Result::NoWindow : Delivery::Result::Failed;
}

}  // namespace

std::string_view methodName(RemoteCommand command) { return names(command).method; }

// Compared exactly, so "split" or " Split" finds no command.
std::optional<RemoteCommand> fromMethodName(std::string_view name) {
    for (const CommandNames& row : kCommands) {
        if (name == row.method) return row.command;
    }
    return std::nullopt;
}

std::string_view optionName(RemoteCommand command) { return names(command).option; }

// Translates the table's English title at each call.
std::string title(RemoteCommand command) { return i18n(names(command).title); }

std::optional<Form1Controls::Button> button(RemoteCommand command) { return names(command).button; }

Report report(RemoteCommand command, const Delivery& delivery, std::string_view program) {
    using Result = Delivery::Result;
    // Whole sentences for each case, so that every language can decline its words.
    const std::string process = std::to_string(delivery.processId);
    // several picks the sentences that give the count of windows; known, a nonzero processId,
    // picks those that name the process.
    const bool several = delivery.windows > 1;
    const bool known = delivery.processId != 0;
    Report report;
    // Starts as not done on standard error; only a command that opens a window or acted switches
    // to status 0 on standard output.
    report.exitStatus = kNotDone;
    report.toStandardError = true;
    switch (outcome(delivery)) {
        case Result::NoWindow:
            // Start and Continue print nothing and open a window here; the other commands end with
            // kNotDone.
            if (command == RemoteCommand::Start || command == RemoteCommand::Continue) {
                report.opensWindow = true;
                report.exitStatus = 0;
                report.toStandardError = false;
            } else {
                report.text = line(program, i18n("no stopwatch is running; nothing done"));
            }
            break;
        case Result::Acted:
            report.exitStatus = 0;
            report.toStandardError = false;
            // With a single window an acted command prints nothing; only among several does the
            // text say which process acted.
            if (several && command == RemoteCommand::Continue) {
                report.text = line(
                    program,
                    i18np("of %1 stopwatch, the one started last (process %2) continued the run",
                          "of %1 stopwatches, the one started last (process %2) continued the run",
                          static_cast<unsigned long long>(delivery.windows), {process}));
            } else if (several) {
                report.text =
                    line(program,
                         i18np("of %1 stopwatch, the one started last (process %2) pressed %3",
                               "of %1 stopwatches, the one started last (process %2) pressed %3",
                               static_cast<unsigned long long>(delivery.windows),
                               {process, caption(command)}));
            }
            break;
        case Result::NotShown:
            // Continue has no caption to name, so it gets a sentence of its own and leaves the
            // switch early.
            if (command == RemoteCommand::Continue) {
                report.text =
                    line(program, i18n("there is no run to continue in the stopwatch (process "
                                       "%1); nothing done",
                                       {process}));
                break;
            }
            // English says "of 2" alike for every count; other languages decline it.
            report.text =
                line(program,
                     several ? i18np("%2 is not shown in the stopwatch started last of %1 "
                                     "(process %3); nothing done",
                                     "%2 is not shown in the stopwatch started last of %1 "
                                     "(process %3); nothing done",
                                     static_cast<unsigned long long>(delivery.windows),
                                     {caption(command), process})
                             : i18n("%1 is not shown in the stopwatch (process %2); nothing done",
                                    {caption(command), process}));
            break;
        case Result::NoAnswer:
            // The process is named only when its id is known, that is nonzero.
            report.text =
                line(program, known ? i18n("the stopwatch (process %1) did not answer within %2 ms",
                                           {process, std::to_string(kAnswerTimeoutMs)})
                                    : i18n("the stopwatch did not answer within %1 ms",
                                           {std::to_string(kAnswerTimeoutMs)}));
            break;
        case Result::Gone:  // made NoWindow or Failed by outcome()
        // Ends with kNotDone on standard error and quotes the platform's detail.
        case Result::Failed:
            report.text = line(
                program,
                known ? i18n("the command could not reach the stopwatch (process %1): %2",
                             {process, delivery.detail})
                      : i18n("the command could not reach the stopwatch: %1", {delivery.detail}));
            break;
    }
    return report;
}

}  // namespace tavimor::Remote
