/*
 * Parses the program's arguments once, in the constructor, with QCommandLineParser. It stores
 * either the text to print with its exit status, or the journal settings. The options come from
 * CommandLineOptions, and Qt's own options are declared hidden so the parser accepts them.
 * exitStatus_ stays -1 unless help, version or a mistake was found; endsProgram tests this before
 * finish() prints output_.
 */
#include "CommandLine.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QRegularExpression>
#include <cstdio>
#include <string_view>

#include "Translated.h"
#include "ui/CommandLineOptions.h"

namespace tavimor {

namespace {

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A row with an empty shortName gets only its long name; an empty valueName makes the option take
// no value.
QCommandLineOption option(const CommandLineOption& row) {
    QStringList names;
    if (!row.shortName.empty()) names << fromUtf8(row.shortName);
    names << fromUtf8(row.longName);
    return {names, translated(row.description), fromUtf8(row.valueName)};
}

}  // namespace

CommandLine::CommandLine(const QStringList& arguments) {
    // Only the file name of the first argument shows in messages, so /usr/bin/tavimor gives
    // tavimor; with no arguments at all, tavimor is used.
    const QString program =
        arguments.isEmpty() ? QStringLiteral("tavimor") : QFileInfo(arguments.first()).fileName();

    QCommandLineParser parser;
    parser.setApplicationDescription(translated(CommandLineOptions::kDescription)
                                         .arg(translated("$XDG_STATE_HOME/tavimor "
                                                         "(~/.local/state/tavimor by default)")));
    const QCommandLineOption help = option(CommandLineOptions::kHelp);
    const QCommandLineOption version = option(CommandLineOptions::kVersion);
    const QCommandLineOption journalDir = option(CommandLineOptions::kJournalDir);
    const QCommandLineOption noJournal = option(CommandLineOptions::kNoJournal);
    parser.addOptions({help, version, journalDir, noJournal});

    // Qt's own options (-platform, -style, -session from a session manager's restart, ...)
    // are taken by QApplication later; they are accepted here as they always were.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    for (const char* name :
         {"platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry",
          "qwindowicon", "qwindowtitle", "session", "display", "geometry", "style", "stylesheet"}) {
        // These take a value, so "-style fusion" does not leave fusion behind as a stray
        // positional argument.
        QCommandLineOption qtOption(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        qtOption.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(qtOption);
    }
    for (const char* name : {"reverse", "nograb", "dograb", "sync", "widgetcount"}) {
        QCommandLineOption qtOption(QString::fromLatin1(name));
        qtOption.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(qtOption);
    }

    // Sets status 2 and one line naming the program, as "tavimor: <text> (see tavimor --help)".
    auto mistake = [&](const QString& text) {
        exitStatus_ = kUsageError;
        output_ = translated("%1: %2 (see %1 --help)").arg(program, text) + QLatin1Char('\n');
    };

    // The checks run in this order: parse error, help, version, stray argument, then the journal
    // options. So --help wins over a stray argument or a clash.
    if (!parser.parse(arguments)) {
        QString error = parser.errorText().simplified();
        // A trailing period is dropped so the text runs straight into the bracketed hint.
        if (error.endsWith(QLatin1Char('.'))) error.chop(1);
        mistake(error);
    } else if (parser.isSet(help)) {
        exitStatus_ = 0;
        // Qt's layout of the options, with our own words around it.
        QStringList lines = parser.helpText().split(QLatin1Char('\n'));
        // Qt's first help line is replaced by a translated usage line, and its "Options:" heading
        // by its translation; the option lines stay as Qt laid them out.
        lines.first() =
            translated("Usage: %1").arg(program + QLatin1Char(' ') + translated("[options]"));
        lines.replaceInStrings(QRegularExpression(QStringLiteral("^Options:$")),
                               translated("Options:"));
        output_ = lines.join(QLatin1Char('\n'));
    } else if (parser.isSet(version)) {
        exitStatus_ = 0;
        output_ = QStringLiteral("Tavimor %1\n").arg(QStringLiteral(TAVIMOR_PROJECT_VERSION));
    } else if (!parser.positionalArguments().isEmpty()) {
        mistake(translated("unexpected argument '%1'").arg(parser.positionalArguments().first()));
    } else if (parser.isSet(journalDir) && parser.isSet(noJournal)) {
        mistake(translated(CommandLineOptions::kBothJournalOptions));
    } else if (parser.isSet(journalDir) && parser.value(journalDir).isEmpty()) {
        mistake(translated(CommandLineOptions::kJournalDirNeedsFolder));
    } else {
        journalOn_ = !parser.isSet(noJournal);
        // Without --journal-dir the value is empty, which journalFolder() reports as the default
        // folder.
        journalFolder_ = parser.value(journalDir);
    }
}

QStringList CommandLine::fromArgv(int argc, char* argv[]) {
    QStringList arguments;
    // Arguments are decoded with the locale's 8-bit encoding, the same encoding finish uses for
    // its output.
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

int CommandLine::finish() const {
    const QByteArray text = output_.toLocal8Bit();
    // Help and version go to stdout, mistakes to stderr.
    std::FILE* stream = exitStatus_ == 0 ? stdout : stderr;
    std::fwrite(text.constData(), 1, static_cast<std::size_t>(text.size()), stream);
    // Flushed so the text is written before the caller ends the program with the status.
    std::fflush(stream);
    return exitStatus_;
}

}  // namespace tavimor
