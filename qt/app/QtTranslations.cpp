#include "app/QtTranslations.h"

#include <QGuiApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "text/Catalogue.h"

namespace tavimor {

void QtTranslations::install(const std::string& language) {
    // One translator at a time: a second call replaces the first's language.
    static QTranslator* installed = nullptr;
    // Set, not left to Qt: qtbase_ar.qm would turn every window, the stopwatch's too.
    QGuiApplication::setLayoutDirection(rightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    if (installed != nullptr) {
        QCoreApplication::removeTranslator(installed);
        delete installed;
        installed = nullptr;
    }
    if (language == "en") return;
    auto* translator = new QTranslator(QCoreApplication::instance());
    // "qtbase_pt_BR" falls back to "qtbase_pt" and then gives up.
    if (translator->load(QStringLiteral("qtbase_") + QString::fromStdString(language),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator);
        installed = translator;
    } else {
        delete translator;
    }
}

}  // namespace tavimor
