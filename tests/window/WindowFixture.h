#pragma once

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <string>

#include "FakeWallClock.h"
#include "accessibility/Form1Accessibility.h"
#include "core/Clock.h"
#include "core/SharedText.h"
#include "display/DisplayLine.h"
#include "format/LocaleConventions.h"
#include "window/Form1Window.h"
#include "window/LogBox.h"

namespace tavimor {

// A stopwatch window on a fake wall clock set to 14:03:00, with the "C" conventions, so that
// every record and display text is known in advance.
class WindowFixture {
public:
    using Button = Form1Controls::Button;
    using TextBox = Form1Controls::TextBox;

    WindowFixture()
        : clock(wallClock, wallClock.monotonic(), LocaleConventions{}),
          window((installForm1Accessibility(), clock)) {
        wallClock.set(14, 3, 0);
    }

    // Loads the window and makes it the active one, so that the keyboard focus is real.
    [[nodiscard]] bool loadAndActivate() {
        window.load();
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    }

    QPushButton* button(Button which) const { return window.button(which); }
    LogBox* text1() const { return window.text1(); }
    DisplayLine* text2() const { return window.text2(); }

    std::string log() const { return window.getText(TextBox::Text1).str(); }
    std::string display() const { return window.getText(TextBox::Text2).str(); }

    // A press and release of a mouse button over a button, as a user clicks.
    void click(Button which, Qt::MouseButton mouseButton = Qt::LeftButton,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier) const {
        QTest::mouseClick(button(which), mouseButton, modifiers);
    }

    bool running() const { return window.state().running(); }
    // Whether the platform timer runs: ticks come now.
    bool ticking() const { return window.timer1()->isActive(); }

    // A run with a split, clicked: Start at 14:03:00, ZwischenZeit at 14:03:05, Stopp at
    // 14:03:12; the log gains three records and the empty line between runs.
    void clickRunWithSplit() {
        wallClock.set(14, 3, 0);
        click(Button::Start);
        wallClock.set(14, 3, 5);
        click(Button::ZwischenZeit);
        wallClock.set(14, 3, 12);
        click(Button::Stopp);
    }

    // The buttons on show, as "Start cmdClear" or "Stopp ZwischenZeit".
    QString visibleButtons() const {
        QStringList names;
        for (Button which :
             {Button::Start, Button::Stopp, Button::ZwischenZeit, Button::cmdClear}) {
            if (button(which)->isVisible()) names << button(which)->objectName();
        }
        return names.join(QLatin1Char(' '));
    }

    static QString focusName() {
        const QWidget* focus = QApplication::focusWidget();
        return focus != nullptr ? focus->objectName() : QStringLiteral("(none)");
    }

    FakeWallClock wallClock;
    Clock clock;
    Form1Window window;
};

}  // namespace tavimor
