#pragma once

#include <QString>
#include <QStringList>

#include "ui/CommandLineOptions.h"

namespace tavimor {

// The program's command line: --help, --version, --journal-dir DIR and --no-journal.
//
// It is read before anything else is set up, without a QCoreApplication, so that --help and
// --version work where no display can be opened. A mistake (an unknown option, a missing
// value, a stray argument) ends the program with a one-line message and status 2.
class CommandLine {
public:
    static constexpr int kUsageError = CommandLineOptions::kUsageError;

    // `arguments` holds the program's name first, as argv does.
    explicit CommandLine(const QStringList& arguments);
    static QStringList fromArgv(int argc, char* argv[]);

    // Whether the program ends at once (help, version or a mistake).
    bool endsProgram() const { return exitStatus_ >= 0; }
    // Prints the help, the version or the mistake and gives the status to end with.
    int finish() const;

    bool journalOn() const { return journalOn_; }
    // The folder given with --journal-dir, used as given; empty for the default folder.
    const QString& journalFolder() const { return journalFolder_; }

private:
    int exitStatus_ = -1;
    QString output_;
    bool journalOn_ = true;
    QString journalFolder_;
};

}  // namespace tavimor
