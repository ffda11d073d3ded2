/*
 * Builds the record log's context menu and carries out its own three actions: saving the log,
 * copying it as CSV and opening the journal folder. The constructor makes those actions, children
 * of this object, and takes over the log box's context menu request. facts() collects the current
 * state of the log, the journal folder, the run items and the settings items. applyStates() and
 * showMenu() both pass those facts to LogMenuItems::lines: the first to enable or disable each
 * action, the second to build a new menu each time one opens. Saving opens a file dialog that does
 * not block, and any failure is shown in a message box through tell().
 */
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
#include <QPlainTextEdit>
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

using LogMenuItems::Item;

// The object is a child of the log box, so it is destroyed with it. The actions are built in the
// initialiser list, in the order the header declares them. The first applyStates() runs before any
// journal folder, settings items or run items are given.
LogMenu::LogMenu(LogBox* log, const Records& records)
    : QObject(log),
      log_(log),
      records_(records),
      save_(makeAction(Item::SaveAs, "saveLogAs")),
      copyCsv_(makeAction(Item::CopyCsv, "copyAsCsv")),
      openJournalFolder_(makeAction(Item::OpenJournalFolder, "openJournalFolder")) {
    // Ctrl+S saves while the log has the focus, the menu closed.
    save_->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // The action must belong to a widget for its shortcut to work while no menu is open;
    // Qt::WidgetWithChildrenShortcut limits it to when the log has the focus.
    log_->addAction(save_);
    applyStates();

    // The lambda calls askWhereToSave with no callback, because triggered's bool argument cannot
    // stand in for the std::function.
    connect(save_, &QAction::triggered, this, [this] { askWhereToSave(); });
    connect(copyCsv_, &QAction::triggered, this, &LogMenu::copyAsCsv);
    connect(openJournalFolder_, &QAction::triggered, this, &LogMenu::openFolder);

    // With CustomContextMenu, Qt emits customContextMenuRequested and shows no menu of its own;
    // showMenu starts from the box's standard menu instead.
    log_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(log_, &QWidget::customContextMenuRequested, this, &LogMenu::showMenu);
}

// A key of 0 in the item's entry means the action has no shortcut; a key of 'S', for example,
// gives "Ctrl+S".
QAction* LogMenu::makeAction(Item item, const char* name) {
    auto* action = new QAction(fromUtf8(LogMenuItems::text(item)), this);
    action->setObjectName(QLatin1String(name));
    if (const char key = LogMenuItems::entry(item).key; key != 0) {
        action->setShortcut(QKeySequence(QStringLiteral("Ctrl+") + QLatin1Char(key)));
    }
    return action;
}

// An empty name becomes a null QString, which facts() reports as no journal folder. A relative
// name is resolved against the current folder at the moment this is called.
void LogMenu::setJournalFolder(const std::string& folder) {
    // The desktop opens the folder by its full name, whatever the program's current folder.
    journalFolder_ = folder.empty()
                         ? QString()
                         : QFileInfo(QFile::decodeName(folder.c_str())).absoluteFilePath();
    applyStates();
}

void LogMenu::setSettingsItems(QAction* onTop, bool onTopAvailable, QAction* globalKeys,
                               bool globalKeysAvailable) {
    // QPointer becomes null when an action is destroyed, and facts() then reports that there are
    // no settings items.
    onTop_ = onTop;
    globalKeys_ = globalKeys;
    onTopAvailable_ = onTopAvailable;
    globalKeysAvailable_ = globalKeysAvailable;
    applyStates();
}

LogMenuItems::Facts LogMenu::facts() const {
    return {
        .selection = log_->textCursor().hasSelection(),
        .logEmpty = log_->document()->isEmpty(),
        .journalFolder = !journalFolder_.isEmpty(),
        // The window shows the run's items exactly while it offers a run.
        .runOffered = !runItems_.isEmpty() && runItems_.front()->isVisible(),
        .settingsItems = onTop_ != nullptr && globalKeys_ != nullptr,
        .onTopAvailable = onTopAvailable_,
        .globalKeysAvailable = globalKeysAvailable_,
    };
}

// Copy and Select All are Qt's own, in the menu it makes for the text box.
QAction* LogMenu::actionOf(Item item) const {
    // QList::value returns nullptr when the run items are not set. Items without an action here
    // (the separator, or Qt's own items) also get nullptr, and callers skip them.
    switch (item) {
        case Item::SaveAs:
            return save_;
        case Item::CopyCsv:
            return copyCsv_;
        case Item::OpenJournalFolder:
            return openJournalFolder_;
        case Item::ContinueRun:
            return runItems_.value(0);
        case Item::LeaveRun:
            return runItems_.value(1);
        case Item::OnTop:
            return onTop_;
        case Item::GlobalKeys:
            return globalKeys_;
        default:
            return nullptr;
    }
}

void LogMenu::applyStates() {
    // Every item with the facts that make it shown, so that each gets its state.
    LogMenuItems::Facts all = facts();
    all.runOffered = all.settingsItems = true;
    for (const LogMenuItems::Line& line : LogMenuItems::lines(all)) {
        if (QAction* action = actionOf(line.item)) action->setEnabled(line.enabled);
    }
}

void LogMenu::showMenu(const QPoint& position) {
    // States are applied again because the selection and the log's content may have changed since
    // the last call. With the real facts, only the items offered now are added to the menu. The
    // menu deletes itself when it closes, and popup() returns at once.
    applyStates();
    QMenu* menu = log_->createStandardContextMenu(position);
    menu->setObjectName(QStringLiteral("logMenu"));
    // The window keeps its design's left to right; its menu and dialogs read as the language.
    menu->setLayoutDirection(QGuiApplication::layoutDirection());
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (const LogMenuItems::Line& line : LogMenuItems::lines(facts())) {
        if (line.item == Item::Separator) {
            menu->addSeparator();
        } else if (QAction* action = actionOf(line.item)) {
            menu->addAction(action);
        }
    }
    menu->popup(log_->viewport()->mapToGlobal(position));
}

void LogMenu::askWhereToSave(std::function<void()> saved) {
    // The dialog is parented to the window, so open() makes it modal to that window alone. The
    // filters are listed in kFileTypes order, so a filter's index is also its file type's index.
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
        // A filter that is not in the list gives -1, which is raised to 0: the first type's
        // suffix.
        const auto chosen =
            static_cast<std::size_t>(std::max<qsizetype>(0, filters.indexOf(filter)));
        dialog->setDefaultSuffix(fromUtf8(LogExport::kFileTypes[chosen].suffix));
    });
    connect(dialog, &QFileDialog::fileSelected, this,
            [this, dialog, filters, saved](const QString& path) {
                // LogExport::formatFor picks the format from both the file name and the chosen
                // filter's index. `saved` runs only when saveTo reports that the file was written.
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
    // The path is encoded as a local file name. An empty failure text means the log was written;
    // any other text is shown to the user.
    const std::string failure =
        LogExport::saveTo(QFile::encodeName(path).toStdString(), records_.inLog(), format);
    if (!failure.empty()) tell(failure);
    return failure.empty();
}

void LogMenu::copyAsCsv() {
    // The clipboard gets the same content that saving in the CSV format would write, taken from
    // records_.inLog().
    QGuiApplication::clipboard()->setText(
        fromUtf8(LogExport::content(records_.inLog(), LogExport::Format::Csv)));
}

void LogMenu::openFolder() {
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(journalFolder_))) {
        // The folder is named with the platform's separators in the failure message.
        tell(LogExport::cannotOpenFolder(QDir::toNativeSeparators(journalFolder_).toStdString()));
    }
}

void LogMenu::tell(const std::string& text) {
    // The warning is modal to the window but does not block, and it deletes itself when it closes.
    auto* box = new QMessageBox(QMessageBox::Warning, fromUtf8(LogExport::messageTitle()),
                                fromUtf8(text), QMessageBox::Ok, log_->window());
    box->setObjectName(QStringLiteral("logMenuMessage"));
    box->setLayoutDirection(QGuiApplication::layoutDirection());
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

}  // namespace tavimor
