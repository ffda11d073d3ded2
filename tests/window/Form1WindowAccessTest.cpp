// What the window offers beyond the mouse and the eye: texts that fit at any font size, a
// window that stays in its normal state, and the views assistive tools get of it.

#include <QAccessible>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "WindowFixture.h"
#include "design/Form1Shortcuts.h"
#include "window/LineShape.h"

using namespace tavimor;

class Form1WindowAccessTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { QApplication::setFont(QFont()); }

    // Whatever the system's font size (or its DPI, which scales point sizes alike), every
    // label's text fits in its place: all of them have fonts in pixels.
    void labelsFit_data() {
        QTest::addColumn<int>("systemPoints");
        QTest::newRow("9 pt") << 9;
        QTest::newRow("18 pt") << 18;
        QTest::newRow("36 pt") << 36;
    }
    void labelsFit() {
        QFETCH(int, systemPoints);
        QFont system = QApplication::font();
        system.setPointSize(systemPoints);
        QApplication::setFont(system);
        WindowFixture f;
        QVERIFY(f.loadAndActivate());
        for (const QLabel* label : f.window.findChildren<QLabel*>()) {
            QVERIFY2(label->font().pixelSize() > 0, qPrintable(label->objectName()));
            const QRect needed = QFontMetrics(label->font()).boundingRect(label->text());
            QVERIFY2(needed.width() <= label->contentsRect().width() &&
                         QFontMetrics(label->font()).ascent() <= label->contentsRect().height(),
                     qPrintable(QStringLiteral("%1 needs %2 x %3 in %4 x %5")
                                    .arg(label->objectName())
                                    .arg(needed.width())
                                    .arg(needed.height())
                                    .arg(label->width())
                                    .arg(label->height())));
        }
    }

    // A title bar that offers maximise anyway (Qt's own on Wayland) cannot leave the window
    // claiming a state it does not have.
    void staysInItsNormalState_data() {
        QTest::addColumn<Qt::WindowState>("asked");
        QTest::newRow("maximised") << Qt::WindowMaximized;
        QTest::newRow("full screen") << Qt::WindowFullScreen;
    }
    void staysInItsNormalState() {
        QFETCH(Qt::WindowState, asked);
        WindowFixture f;
        QVERIFY(f.loadAndActivate());
        const QSize size = f.window.size();
        f.window.setWindowState(asked);
        QTRY_COMPARE(f.window.windowState(), Qt::WindowNoState);
        QCOMPARE(f.window.size(), size);
    }

    // The views: a frame whose children are the controls but not the decorative lines; the
    // display line can be read but not edited; each button says what it does and its key.
    void accessibleViews() {
        WindowFixture f;
        QVERIFY(f.loadAndActivate());
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&f.window);
        QCOMPARE(window->role(), QAccessible::Window);
        QStringList children;
        int notices = 0;  // the notices of new records: notifications, not controls
        for (int i = 0; i < window->childCount(); ++i) {
            QAccessibleInterface* child = window->child(i);
            QCOMPARE(window->indexOfChild(child), i);
            QVERIFY(qobject_cast<LineShape*>(child->object()) == nullptr);
            if (child->role() == QAccessible::Notification) {
                QVERIFY(!child->state().focusable);
                ++notices;
                continue;
            }
            children << child->object()->objectName();
        }
        QCOMPARE(notices, 4);  // and the one of the journal's notice
        QCOMPARE(children, (QStringList{"cmdClear", "Start", "ZwischenZeit", "Stopp", "Text1",
                                        "Text2", "Label2", "Label1", "journalNotice"}));

        QAccessibleInterface* display = QAccessible::queryAccessibleInterface(f.text2());
        QVERIFY(display->state().readOnly);
        QVERIFY(!display->state().editable);
        QVERIFY(display->textInterface() != nullptr);
        QVERIFY(display->editableTextInterface() == nullptr);

        for (const Form1Shortcut& row : kForm1Shortcuts) {
            QPushButton* button = f.button(row.button);
            QAccessibleInterface* view = QAccessible::queryAccessibleInterface(button);
            QCOMPARE(view->role(), QAccessible::Button);
            QCOMPARE(view->text(QAccessible::Description),
                     QString::fromStdString(tavimor::i18n(row.description)));
            QCOMPARE(button->toolTip(), QString::fromStdString(tavimor::i18n(row.tooltip)));
            QVERIFY(button->toolTip().endsWith(QStringLiteral(" %1)").arg(row.key)));
            QCOMPARE(view->actionInterface()->keyBindingsForAction(
                         QAccessibleActionInterface::pressAction()),
                     QStringList{QString(QLatin1Char(row.key))});
        }
    }
};

QTEST_MAIN(Form1WindowAccessTest)
#include "Form1WindowAccessTest.moc"
