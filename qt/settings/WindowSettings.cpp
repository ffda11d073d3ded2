/*
 * Builds the two checkable menu actions and the placement helper from the stored settings, applies
 * them before the window is shown, and keeps the session and the window in step when an item is
 * toggled. The session reads and writes through store_, and keys_ reads session_.keys(), so the
 * members must stay declared in that order. Where the platform lacks a feature, the item gets an
 * explanatory text and no toggle handler. LogMenu is given each item together with whether it is
 * available.
 */
#include "settings/WindowSettings.h"

#include <QAction>
#include <string>

#include "settings/GlobalKeys.h"
#include "settings/StayOnTop.h"
#include "settings/WindowPlacement.h"
#include "window/Form1Window.h"
#include "window/LogMenu.h"

namespace tavimor {

WindowSettings::WindowSettings(Form1Window& window, const CommandLine::Outcome& commandLine,
                               const SessionSettings::Report& report)
    : QObject(&window),
      window_(window),
      session_(store_, commandLine, report),
      onTop_(new QAction(this)),
      globalKeys_(new QAction(this)),
      keys_(new GlobalKeys(window, session_.keys(), report, this)) {
    onTop_->setObjectName(QStringLiteral("alwaysOnTop"));
    onTop_->setCheckable(true);
    globalKeys_->setObjectName(QStringLiteral("globalKeys"));
    globalKeys_->setCheckable(true);

    // The hint goes on before anything makes the window's X11 window: changing it later
    // would re-create that.
    if (StayOnTop::available()) {
        onTop_->setText(QString::fromStdString(onTopMenuText()));
        // Checked before toggled is connected, so loading the stored state neither writes it back
        // nor applies it twice.
        onTop_->setChecked(session_.onTop());
        // The window is still hidden here, so apply() only sets Qt's flag.
        if (session_.onTop()) StayOnTop::apply(window_, true);
        connect(onTop_, &QAction::toggled, this, &WindowSettings::setOnTop);
    } else {
        onTop_->setText(QString::fromStdString(onTopUnavailableText()));
    }

    if (WindowPlacement::available()) {
        placement_ = new WindowPlacement(window_, session_, this);
        // Restored before the window is shown, so that it maps at its remembered place.
        placement_->restore();
    }

    if (GlobalKeys::available()) {
        globalKeys_->setChecked(session_.globalKeys());
        // The grab is made before the item is named, so nameGlobalKeys() can read held() and list
        // any key another program took.
        keys_->setOn(session_.globalKeys());
        nameGlobalKeys();
        connect(globalKeys_, &QAction::toggled, this, &WindowSettings::setGlobalKeys);
    } else {
        globalKeys_->setText(QString::fromStdString(globalKeysUnavailableText()));
    }

    window_.logMenu()->setSettingsItems(onTop_, StayOnTop::available(), globalKeys_,
                                        GlobalKeys::available());
}

void WindowSettings::setOnTop(bool on) {
    session_.setOnTop(on);
    StayOnTop::apply(window_, on);
}

void WindowSettings::setGlobalKeys(bool on) {
    session_.setGlobalKeys(on);
    // Renamed after setOn(), so the text reflects what the new grab found held.
    keys_->setOn(on);
    nameGlobalKeys();
}

void WindowSettings::nameGlobalKeys() {
    globalKeys_->setText(
        QString::fromStdString(globalKeysMenuText(session_.keys(), keys_->held())));
}

}  // namespace tavimor
