#include "CommandLine.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QFileInfo>
#include <cstdio>

CommandLine::CommandLine(const QStringList& arguments) {
    const QString program =
        arguments.isEmpty() ? QStringLiteral("tavimor") : QFileInfo(arguments.first()).fileName();

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Tavimor, a stopwatch. Every record of the log is also kept in a journal file, one\n"
        "per session, in $XDG_STATE_HOME/tavimor (~/.local/state/tavimor by default)."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help and exit."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Show the version and exit."));
    const QCommandLineOption journalDir(
        QStringLiteral("journal-dir"),
        QStringLiteral("Keep the journal in <dir> instead of the default folder."),
        QStringLiteral("dir"));
    const QCommandLineOption noJournal(QStringLiteral("no-journal"),
                                       QStringLiteral("Keep no journal on disk."));
    parser.addOptions({help, version, journalDir, noJournal});

    // Qt's own options (-platform, -style, -session from a session manager's restart, ...)
    // are taken by QApplication later; they are accepted here as they always were.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    for (const char* name :
         {"platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry",
          "qwindowicon", "qwindowtitle", "session", "display", "geometry", "style", "stylesheet"}) {
        QCommandLineOption qtOption(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        qtOption.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(qtOption);
    }
    for (const char* name : {"reverse", "nograb", "dograb", "sync", "widgetcount"}) {
        QCommandLineOption qtOption(QString::fromLatin1(name));
        qtOption.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(qtOption);
    }

    auto mistake = [&](const QString& text) {
        exitStatus_ = kUsageError;
        output_ = QStringLiteral("%1: %2 (see %1 --help)\n").arg(program, text);
    };

    if (!parser.parse(arguments)) {
        QString error = parser.errorText().simplified();
        if (error.endsWith(QLatin1Char('.'))) error.chop(1);
        mistake(error);
    } else if (parser.isSet(help)) {
        exitStatus_ = 0;
        output_ = parser.helpText();
        output_.replace(QStringLiteral("<executable_name>"), program);
    } else if (parser.isSet(version)) {
        exitStatus_ = 0;
        output_ = QStringLiteral("Tavimor %1\n").arg(QStringLiteral(TAVIMOR_PROJECT_VERSION));
    } else if (!parser.positionalArguments().isEmpty()) {
        mistake(
            QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments().first()));
    } else if (parser.isSet(journalDir) && parser.isSet(noJournal)) {
        mistake(QStringLiteral("--journal-dir and --no-journal cannot be given together"));
    } else if (parser.isSet(journalDir) && parser.value(journalDir).isEmpty()) {
        mistake(QStringLiteral("--journal-dir needs a folder"));
    } else {
        journalOn_ = !parser.isSet(noJournal);
        journalFolder_ = parser.value(journalDir);
    }
}

QStringList CommandLine::fromArgv(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

int CommandLine::finish() const {
    const QByteArray text = output_.toLocal8Bit();
    std::FILE* stream = exitStatus_ == 0 ? stdout : stderr;
    std::fwrite(text.constData(), 1, static_cast<std::size_t>(text.size()), stream);
    std::fflush(stream);
    return exitStatus_;
}
