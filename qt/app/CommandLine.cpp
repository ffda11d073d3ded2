/*
 * Turns argv from the locale's encoding into strings and hands them, with the program's base name,
 * to the shared command-line parser. The parser's text is then written to the stream the outcome
 * picks.
 */
#include "app/CommandLine.h"

#include <QFileInfo>
#include <QString>
#include <cstdio>
#include <string>
#include <vector>

#include "settings/HostOptions.h"

namespace tavimor {

CommandLine::Outcome readCommandLine(int argc, char* argv[]) {
    // Starts at 1: argv[0] only supplies the name.
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.push_back(QString::fromLocal8Bit(argv[i]).toStdString());
    return CommandLine::parse(programName(argc, argv), arguments, CommandLine::qtSetup());
}

std::string programName(int argc, char* argv[]) {
    return argc > 0 ? QFileInfo(QString::fromLocal8Bit(argv[0])).fileName().toStdString() : "";
}

int finishCommandLine(const CommandLine::Outcome& outcome) {
    const QByteArray text = QString::fromStdString(outcome.text).toLocal8Bit();
    std::FILE* stream = outcome.toStandardError() ? stderr : stdout;
    // Written as raw bytes in the locale's encoding, with no newline added.
    std::fwrite(text.constData(), 1, static_cast<std::size_t>(text.size()), stream);
    std::fflush(stream);
    return outcome.exitStatus;
}

}  // namespace tavimor
