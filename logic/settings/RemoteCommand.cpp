#include "settings/RemoteCommand.h"

#include <array>

#include "design/Form1Layout.h"
#include "text/Catalogue.h"

namespace tavimor::Remote {

namespace {

struct Row {
    RemoteCommand command;
    std::string_view method;
    std::string_view option;
    Form1Controls::Button button;
};

constexpr std::array<Row, 4> kRows{{
    {RemoteCommand::Start, "Start", "start", Form1Controls::Button::Start},
    {RemoteCommand::Split, "Split", "split", Form1Controls::Button::ZwischenZeit},
    {RemoteCommand::Stop, "Stop", "stop", Form1Controls::Button::Stopp},
    {RemoteCommand::Clear, "Clear", "clear", Form1Controls::Button::cmdClear},
}};

const Row& row(RemoteCommand command) {
    for (const Row& r : kRows) {
        if (r.command == command) return r;
    }
    return kRows.front();
}

// The button's caption, as the window shows it.
std::string caption(RemoteCommand command) {
    for (const Form1Layout::ButtonDesign& design : Form1Layout::kButtons) {
        if (design.button == row(command).button) return design.caption;
    }
    return {};
}

std::string line(std::string_view program, const std::string& text) {
    return std::string(program) + ": " + text + "\n";
}

}  // namespace

std::string_view methodName(RemoteCommand command) { return row(command).method; }

std::optional<RemoteCommand> fromMethodName(std::string_view name) {
    for (const Row& r : kRows) {
        if (name == r.method) return r.command;
    }
    return std::nullopt;
}

std::string_view optionName(RemoteCommand command) { return row(command).option; }

Form1Controls::Button button(RemoteCommand command) { return row(command).button; }

Report report(RemoteCommand command, const Delivery& delivery, std::string_view program) {
    using Result = Delivery::Result;
    // Whole sentences for each case, so that every language can decline its words.
    const std::string process = std::to_string(delivery.processId);
    const std::string windows = std::to_string(delivery.windows);
    const bool several = delivery.windows > 1;
    const bool known = delivery.processId != 0;
    Report report;
    report.exitStatus = kNotDone;
    report.toStandardError = true;
    switch (delivery.result) {
        case Result::NoWindow:
            if (command == RemoteCommand::Start) {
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
            if (several) {
                report.text =
                    line(program,
                         i18np("of %1 stopwatch, the one started last (process %2) pressed %3",
                               "of %1 stopwatches, the one started last (process %2) pressed %3",
                               static_cast<unsigned long long>(delivery.windows),
                               {process, caption(command)}));
            }
            break;
        case Result::NotShown:
            report.text =
                line(program,
                     several ? i18n("%1 is not shown in the stopwatch started last of %2 (process "
                                    "%3); nothing done",
                                    {caption(command), windows, process})
                             : i18n("%1 is not shown in the stopwatch (process %2); nothing done",
                                    {caption(command), process}));
            break;
        case Result::NoAnswer:
            report.text =
                line(program, known ? i18n("the stopwatch (process %1) did not answer within %2 ms",
                                           {process, std::to_string(kAnswerTimeoutMs)})
                                    : i18n("the stopwatch did not answer within %1 ms",
                                           {std::to_string(kAnswerTimeoutMs)}));
            break;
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
