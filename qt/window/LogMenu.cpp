#include "window/LogMenu.h"

#include <QAction>
#include <QClipboard>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QMessageBox>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>
#include <algorithm>
#include <string>
#include <string_view>

#include "core/Records.h"
#include "export/LogExport.h"
#include "window/LogBox.h"

namespace tavimor {

namespace {

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

LogMenu::LogMenu(LogBox* log, const Records& records)
    : QObject(log),
      log_(log),
      records_(records),
      save_(new QAction(fromUtf8(LogExport::saveAsEntry()), this)),
      copyCsv_(new QAction(fromUtf8(LogExport::copyCsvEntry()), this)),
      openJournalFolder_(new QAction(fromUtf8(LogExport::openFolderEntry()), this)) {
    save_->setObjectName(QStringLiteral("saveLogAs"));
    copyCsv_->setObjectName(QStringLiteral("copyAsCsv"));
    openJournalFolder_->setObjectName(QStringLiteral("openJournalFolder"));
    save_->setShortcut(QKeySequence::Save);
    save_->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    log_->addAction(save_);
    openJournalFolder_->setEnabled(false);

    connect(save_, &QAction::triggered, this, [this] { askWhereToSave(); });
    connect(copyCsv_, &QAction::triggered, this, &LogMenu::copyAsCsv);
    connect(openJournalFolder_, &QAction::triggered, this, &LogMenu::openFolder);

    log_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(log_, &QWidget::customContextMenuRequested, this, &LogMenu::showMenu);
}

void LogMenu::setJournalFolder(const std::string& folder) {
    // The desktop opens the folder by its full name, whatever the program's current folder.
    journalFolder_ = folder.empty()
                         ? QString()
                         : QFileInfo(QFile::decodeName(folder.c_str())).absoluteFilePath();
    openJournalFolder_->setEnabled(!journalFolder_.isEmpty());
}

void LogMenu::addItems(const QList<QAction*>& items) { items_ += items; }

void LogMenu::showMenu(const QPoint& position) {
    QMenu* menu = log_->createStandardContextMenu(position);
    menu->setObjectName(QStringLiteral("logMenu"));
    // The window keeps its design's left to right; its menu and dialogs read as the language.
    menu->setLayoutDirection(QGuiApplication::layoutDirection());
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addSeparator();
    menu->addActions({save_, copyCsv_, openJournalFolder_});
    menu->addActions(runItems_);
    if (!items_.isEmpty()) {
        menu->addSeparator();
        menu->addActions(items_);
    }
    menu->popup(log_->viewport()->mapToGlobal(position));
}

void LogMenu::askWhereToSave(std::function<void()> saved) {
    auto* dialog = new QFileDialog(log_->window(), fromUtf8(LogExport::dialogTitle()));
    dialog->setObjectName(QStringLiteral("saveLogDialog"));
    dialog->setLayoutDirection(QGuiApplication::layoutDirection());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    QStringList filters;
    for (const LogExport::FileType& type : LogExport::kFileTypes) {
        filters << fromUtf8(LogExport::label(type));
    }
    dialog->setNameFilters(filters);
    dialog->setDefaultSuffix(fromUtf8(LogExport::kFileTypes.front().suffix));
    dialog->setDirectory(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    dialog->selectFile(fromUtf8(LogExport::kSuggestedName));
    connect(dialog, &QFileDialog::filterSelected, dialog, [dialog, filters](const QString& filter) {
        const auto chosen =
            static_cast<std::size_t>(std::max<qsizetype>(0, filters.indexOf(filter)));
        dialog->setDefaultSuffix(fromUtf8(LogExport::kFileTypes[chosen].suffix));
    });
    connect(dialog, &QFileDialog::fileSelected, this,
            [this, dialog, filters, saved](const QString& path) {
                const qsizetype chosen = filters.indexOf(dialog->selectedNameFilter());
                if (saveTo(path, LogExport::formatFor(QFileInfo(path).fileName().toStdString(),
                                                      static_cast<std::size_t>(chosen))) &&
                    saved) {
                    saved();
                }
            });
    dialog->open();
}

bool LogMenu::saveTo(const QString& path, LogExport::Format format) {
    const std::string text = LogExport::content(records_.inLog(), format);
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) &&
        file.write(text.data(), static_cast<qint64>(text.size())) ==
            static_cast<qint64>(text.size()) &&
        file.commit()) {
        return true;
    }
    tell(LogExport::cannotSave(QDir::toNativeSeparators(path).toStdString(),
                               file.errorString().toStdString()));
    return false;
}

void LogMenu::copyAsCsv() {
    QGuiApplication::clipboard()->setText(
        fromUtf8(LogExport::content(records_.inLog(), LogExport::Format::Csv)));
}

void LogMenu::openFolder() {
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(journalFolder_))) {
        tell(LogExport::cannotOpenFolder(QDir::toNativeSeparators(journalFolder_).toStdString()));
    }
}

void LogMenu::tell(const std::string& text) {
    auto* box = new QMessageBox(QMessageBox::Warning, fromUtf8(LogExport::messageTitle()),
                                fromUtf8(text), QMessageBox::Ok, log_->window());
    box->setObjectName(QStringLiteral("logMenuMessage"));
    box->setLayoutDirection(QGuiApplication::layoutDirection());
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

}  // namespace tavimor
