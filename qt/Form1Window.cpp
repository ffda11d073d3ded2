/*
 * Builds the stopwatch window by hand in a fixed twip layout and passes its widgets' events to
 * form_, the window's logic. form_ in turn drives the window through getText, setText, setVisible,
 * setFocus and setTimerEnabled. cmdClear and ZwischenZeit share almost the same place, and so do
 * Start and Stopp; which of each overlapping pair is seen comes from setVisible. Timer ticks are
 * paced to the screen's refresh rate each time the timer starts.
 */
#include "Form1Window.h"

#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "Clock.h"
#include "DisplayLine.h"
#include "LineShape.h"
#include "LogBox.h"
#include "MouseDownButton.h"
#include "TickPacing.h"

namespace {

using TextBox = Form1Controls::TextBox;
using Button = Form1Controls::Button;

// The layout is laid down in twips, 1/1440 inch: 15 twips to a pixel at 96 dots per inch.
constexpr int px(int twips) { return (twips + 7) / 15; }
// Converts each twip value on its own; (twips + 7) / 15 rounds to the nearest pixel, so 4230 twips
// gives 4237 / 15 = 282.
QRect twipRect(int left, int top, int width, int height) {
    return QRect(px(left), px(top), px(width), px(height));
}
QLine twipLine(int x1, int y1, int x2, int y2) { return QLine(px(x1), px(y1), px(x2), px(y2)); }

// The window's face, "MS Sans Serif", in pixel sizes so that text keeps its place in the
// pixel layout whatever the screen's font DPI. Where the face is missing (everywhere but old
// Windows), a metric-compatible sans takes its place.
QFont sansSerif(int pixelSize, bool underline) {
    // The substitution list is registered once, when the first font is made.
    static const bool substituted = [] {
        QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                                   {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                                    QStringLiteral("DejaVu Sans")});
        return true;
    }();
    (void)substituted;
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    // Every font here is bold; only the underline differs, and only buttons ask for it.
    font.setBold(true);
    font.setUnderline(underline);
    return font;
}
constexpr int kSmallPixels = 13;  // 9.75 pt at 96 dpi
constexpr int kLargePixels = 16;  // 12 pt at 96 dpi

// Timer1's design interval. The window delivers its ticks at the pace of the screen instead,
// a whole number of frames apart and at least 30 a second (see TickPacing.h): a tick between
// two frames would never be seen, and every tick wakes the program.
constexpr int kTimer1IntervalMs = 10;

// A command button painted flat in its back colour, whatever the widget style.
template <typename ButtonType>
ButtonType* makeButton(QWidget* parent, const char* name, const QString& caption, QRect geometry,
                       QColor back, int fontPixels) {
    // The caption also becomes the accessible name. The objectName is the key that
    // AccessibleFormButton looks up in kForm1Shortcuts.
    auto* button = new ButtonType(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setAccessibleName(caption);
    button->setGeometry(geometry);
    button->setFont(sansSerif(fontPixels, true));
    // A style sheet, not a palette, sets the back colour, so the widget style cannot repaint it.
    // The border is that colour darkened to two thirds of its brightness, inset while pressed and
    // solid black while focused.
    button->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: black;"
                                         " border: 2px outset %2; }"
                                         "QPushButton:pressed { border-style: inset; }"
                                         "QPushButton:focus { border: 2px solid black; }")
                              .arg(back.name(), back.darker(150).name()));
    return button;
}

// Copies the base palette and changes only the field's background and text colours.
QPalette boxPalette(const QPalette& base, QColor back, QColor text) {
    QPalette palette = base;
    palette.setColor(QPalette::Base, back);
    palette.setColor(QPalette::Text, text);
    return palette;
}

}  // namespace

// form_ is built from the window and the clock before the body creates any widget; Form_Load runs
// only later, in load().
Form1Window::Form1Window(const Clock& clock, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      form_(*this, clock) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Tavimor"));
    // 6210 × 3450 twips is 414 × 230 pixels, and the window cannot be resized.
    setFixedSize(px(6210), px(3450));
    QPalette windowPalette = palette();
    windowPalette.setColor(QPalette::Window, QColor(128, 128, 128));
    setPalette(windowPalette);
    setAutoFillBackground(true);

    cmdClear = makeButton<QPushButton>(this, "cmdClear", QStringLiteral("clear"),
                                       twipRect(4230, 45, 1935, 1125), QColor(255, 192, 128),
                                       kSmallPixels);
    Start = makeButton<MouseDownButton>(this, "Start", QStringLiteral("Start"),
                                        twipRect(4215, 1200, 1950, 2175), QColor(255, 192, 192),
                                        kLargePixels);
    ZwischenZeit = makeButton<MouseDownButton>(this, "ZwischenZeit", QStringLiteral("ZwischenZeit"),
                                               twipRect(4230, 30, 1935, 1125),
                                               QColor(208, 208, 192), kSmallPixels);
    Stopp = makeButton<MouseDownButton>(this, "Stopp", QStringLiteral("Stopp"),
                                        twipRect(4230, 1200, 1935, 2160), QColor(192, 208, 192),
                                        kLargePixels);

    Text1 = new LogBox(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setAccessibleName(QStringLiteral("Protokoll"));
    Text1->setGeometry(twipRect(450, 1178, 3615, 2175));
    Text1->setFont(sansSerif(kSmallPixels, false));
    Text1->setPalette(boxPalette(Text1->palette(), QColor(80, 0, 0), QColor(255, 0, 0)));

    Text2 = new DisplayLine(this);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setAccessibleName(QStringLiteral("Anzeige"));
    Text2->setGeometry(twipRect(450, 698, 3630, 375));
    Text2->setFont(sansSerif(kSmallPixels, false));
    Text2->setPalette(boxPalette(Text2->palette(), QColor(0, 128, 0), QColor(0, 255, 0)));
    Text2->replaceText(SharedText("Text2"));  // the design text, emptied at load

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // PreciseTimer keeps Qt from coarsening the short interval to save wakeups.
    Timer1->setTimerType(Qt::PreciseTimer);
    // The design interval is only stored here; setTimerEnabled starts the timer at the screen's
    // pace instead.
    Timer1->setInterval(kTimer1IntervalMs);

    Label2 = new QLabel(QStringLiteral("\u00a9 TV"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setAccessibleName(Label2->text());
    Label2->setGeometry(twipRect(15, 375, 570, 195));
    QPalette creditPalette = Label2->palette();
    // QLabel paints its text in the WindowText role, so that is the role set to red.
    creditPalette.setColor(QPalette::WindowText, QColor(255, 0, 0));
    Label2->setPalette(creditPalette);

    const QColor red(255, 0, 0);
    // Line4, Line3 and Line2 draw an arrow: two slanted strokes meet near x 195 twips at the top
    // of a vertical shaft that runs down to y 3315.
    Line4 = new LineShape(twipLine(60, 1680, 195, 1230), 3, red, this);
    Line3 = new LineShape(twipLine(360, 1680, 195, 1215), 3, red, this);
    Line2 = new LineShape(twipLine(195, 1230, 195, 3315), 3, red, this);
    Line1 = new LineShape(twipLine(465, 480, 4065, 480), 3, QColor(), this);
    Line4->setObjectName(QStringLiteral("Line4"));
    Line3->setObjectName(QStringLiteral("Line3"));
    Line2->setObjectName(QStringLiteral("Line2"));
    Line1->setObjectName(QStringLiteral("Line1"));
    Line4->setAccessibleName(QStringLiteral("Pfeil, linke Spitze"));
    Line3->setAccessibleName(QStringLiteral("Pfeil, rechte Spitze"));
    Line2->setAccessibleName(QStringLiteral("Pfeil"));
    Line1->setAccessibleName(QStringLiteral("Trennlinie"));

    Label1 = new QLabel(QStringLiteral(" StopZeit(s)       ][       TimeStamp"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAccessibleName(Label1->text());
    Label1->setGeometry(twipRect(465, 105, 3615, 375));
    Label1->setFont(sansSerif(kSmallPixels, false));
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // Labels only show text; Tab passes over them and over hidden buttons.
    for (QLabel* label : {Label1, Label2}) label->setFocusPolicy(Qt::NoFocus);
    // Tab runs Text2, Text1, Stopp, ZwischenZeit, Start and cmdClear. The labels in the chain have
    // NoFocus and are passed over.
    QWidget::setTabOrder(Text2, Text1);
    QWidget::setTabOrder(Text1, Stopp);
    QWidget::setTabOrder(Stopp, ZwischenZeit);
    QWidget::setTabOrder(ZwischenZeit, Start);
    QWidget::setTabOrder(Start, Label1);
    QWidget::setTabOrder(Label1, cmdClear);
    QWidget::setTabOrder(cmdClear, Label2);

    // Start, ZwischenZeit and Stopp respond to MouseDownButton's mouseDown signal; cmdClear
    // responds to an ordinary click.
    connect(Start, &MouseDownButton::mouseDown, this, [this] { form_.Start_MouseDown(); });
    connect(ZwischenZeit, &MouseDownButton::mouseDown, this,
            [this] { form_.ZwischenZeit_MouseDown(); });
    connect(Stopp, &MouseDownButton::mouseDown, this, [this] { form_.Stopp_MouseDown(); });
    connect(cmdClear, &QPushButton::clicked, this, [this] { form_.cmdClear_Click(); });
    // Each timeout runs the form's Timer1_Timer on the window's thread.
    connect(Timer1, &QTimer::timeout, this, [this] { form_.Timer1_Timer(); });
}

Form1Window::~Form1Window() = default;

// Form_Load is kept out of the constructor so it runs only once the window is fully built and the
// caller asks for it.
void Form1Window::load() { form_.Form_Load(); }

SharedText Form1Window::getText(TextBox box) const {
    // Text1 gives the log box's text. Text2 gives the exact SharedText last set, not the
    // QLineEdit's own string.
    return box == TextBox::Text1 ? Text1->text() : Text2->exactText();
}

void Form1Window::setText(TextBox box, const SharedText& text) {
    if (box == TextBox::Text1) {
        Text1->replaceText(text);
        return;
    }
    Text2->replaceText(text);
}

QLineEdit* Form1Window::text2() const { return Text2; }

// Each of the four enumerators returns its button; nullptr comes back only for a value outside
// them.
QPushButton* Form1Window::button(Button which) const {
    switch (which) {
        case Button::Start:
            return Start;
        case Button::Stopp:
            return Stopp;
        case Button::ZwischenZeit:
            return ZwischenZeit;
        case Button::cmdClear:
            return cmdClear;
    }
    return nullptr;
}

void Form1Window::setVisible(Button which, bool visible) { button(which)->setVisible(visible); }

// OtherFocusReason marks the focus as set by the program, not by Tab or a click.
void Form1Window::setFocus(Button which) { button(which)->setFocus(Qt::OtherFocusReason); }

void Form1Window::setTimerEnabled(bool enabled) {
    if (enabled) {
        // The screen is read at each start, so a window moved to another screen gets that screen's
        // rate. A missing screen passes 0, which tickDeliveryInterval treats as 60 Hz. At 60 Hz,
        // two frames per tick give floor(2000 / 60) = 33 ms; at 144 Hz, four frames give 27 ms.
        // Neither falls below the 10 ms design interval.
        const QScreen* shownOn = screen();
        Timer1->start(tickDeliveryInterval(kTimer1IntervalMs,
                                           shownOn != nullptr ? shownOn->refreshRate() : 0.0));
    } else {
        Timer1->stop();
    }
}

void Form1Window::showForm() { show(); }
