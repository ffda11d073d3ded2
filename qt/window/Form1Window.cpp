#include "window/Form1Window.h"

#include <QAction>
#include <QCloseEvent>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <utility>

#include "core/Clock.h"
#include "design/AnnouncementPacing.h"
#include "design/Form1Layout.h"
#include "design/LogMenuItems.h"
#include "design/NewRecord.h"
#include "design/TickPacing.h"
#include "display/DisplayLine.h"
#include "window/CloseQuestionBox.h"
#include "window/JournalNotice.h"
#include "window/LineShape.h"
#include "window/LogBox.h"
#include "window/LogMenu.h"
#include "window/MouseDownButton.h"
#include "window/NormalStateKeeper.h"
#include "window/RecordAnnouncer.h"
#include "window/WindowShortcuts.h"

namespace tavimor {

namespace {

using TextBox = Form1Controls::TextBox;
using Button = Form1Controls::Button;

// The layout's twips in Qt's device-independent pixels, 96 to the inch.
constexpr int px(int twips) { return Form1Layout::pixels(twips); }
QRect twipRect(const Form1Layout::Rect& r) {
    return QRect(px(r.left), px(r.top), px(r.width), px(r.height));
}
QLine twipLine(const Form1Layout::Segment& s) {
    return QLine(px(s.x1), px(s.y1), px(s.x2), px(s.y2));
}
QColor colour(const Form1Layout::Rgb& rgb) { return QColor(rgb.red, rgb.green, rgb.blue); }
QColor colour(const Form1Layout::Colour& c) { return c.windowText ? QColor() : colour(c.rgb); }
QString caption(const char* utf8) { return QString::fromUtf8(utf8); }

// The window's face (Form1Layout::kFace) in pixel sizes so that text keeps its place in the
// pixel layout whatever the screen's font DPI. Where the face is missing (everywhere but old
// Windows), a metric-compatible sans takes its place.
QFont sansSerif(int pixelSize, bool underline) {
    static const bool substituted = [] {
        QFont::insertSubstitutions(caption(Form1Layout::kFace),
                                   {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                                    QStringLiteral("DejaVu Sans")});
        return true;
    }();
    (void)substituted;
    QFont font(caption(Form1Layout::kFace));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setBold(true);
    font.setUnderline(underline);
    return font;
}
// Font sizes in twentieths of a point are twips: pixels at 96 dpi.
QFont designFont(const Form1Layout::Font& font) {
    QFont result = sansSerif(px(font.size), font.underline);
    result.setBold(font.bold);
    return result;
}

// The window's own font, 8.25 pt at 96 dpi, for the controls without a font of their own.
constexpr int kDefaultPixels = 11;

// A command button painted flat in its back colour, whatever the widget style.
template <typename ButtonType>
ButtonType* makeButton(QWidget* parent, const char* name, Form1Controls::Button which) {
    const Form1Layout::ButtonDesign& design = Form1Layout::button(which);
    const QColor back = colour(design.back);
    auto* button = new ButtonType(caption(design.caption), parent);
    button->setObjectName(QLatin1String(name));
    button->setAccessibleName(button->text());
    button->setGeometry(twipRect(design.place));
    button->setFont(designFont(design.font));
    button->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: black;"
                                         " border: 2px outset %2; }"
                                         "QPushButton:pressed { border-style: inset; }"
                                         "QPushButton:focus { border: 2px solid black; }")
                              .arg(back.name(), back.darker(150).name()));
    return button;
}

QPalette boxPalette(const QPalette& base, QColor back, QColor text) {
    QPalette palette = base;
    palette.setColor(QPalette::Base, back);
    palette.setColor(QPalette::Text, text);
    return palette;
}

}  // namespace

Form1Window::Form1Window(Clock& clock, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      session_(*this, clock,
               {.notice = *this,
                .journalFolder = [this](const std::string& f) { logMenu_->setJournalFolder(f); },
                .lookEnded = [this](bool offered) { emit runLookEnded(offered); }}) {
    // The journal's reports and the look's end are handed to this thread.
    session_.setWake([this] {
        QMetaObject::invokeMethod(
            this, [this] { session_.deliver(); }, Qt::QueuedConnection);
    });
    setUpFrame();
    // The controls in the window's own order, which is also their stacking order.
    createButtons();
    createBoxes(clock);
    createTimer();
    createCredit();
    createLines();
    createHeader();
    notice_ = new JournalNotice(this);
    notice_->setSinceRecord([this] {
        return recordAnnounced_.isValid() ? std::chrono::milliseconds(recordAnnounced_.elapsed())
                                          : AnnouncementPacing::kRecordHeard;
    });
    createRunActions();
    closeQuestion_ = new CloseQuestionBox(*this, *logMenu_);
    closeQuestion_->setPending([this] { return session_.pending(); });
    linkTabOrder();
    connectEvents();
    follow(gate_.setVisibility(WindowVisibility{.mapped = false}));  // not shown yet
}

void Form1Window::setUpFrame() {
    setObjectName(QStringLiteral("Form1"));
    // A fixed drawing: never mirrored, whatever the language's direction.
    setLayoutDirection(Qt::LeftToRight);
    setWindowTitle(caption(Form1Layout::kWindow.caption));
    setFixedSize(px(Form1Layout::kWindow.clientWidth), px(Form1Layout::kWindow.clientHeight));
    QPalette windowPalette = palette();
    windowPalette.setColor(QPalette::Window, colour(Form1Layout::kWindow.back));
    setPalette(windowPalette);
    setAutoFillBackground(true);
    // The window's own font, for the controls without one (Label2): in pixels like the
    // others, so that no DPI or system font size makes it outgrow its place.
    QFont windowFont = sansSerif(kDefaultPixels, false);
    windowFont.setBold(false);
    setFont(windowFont);
}

void Form1Window::createButtons() {
    cmdClear = makeButton<QPushButton>(this, "cmdClear", Button::cmdClear);
    Start = makeButton<MouseDownButton>(this, "Start", Button::Start);
    ZwischenZeit = makeButton<MouseDownButton>(this, "ZwischenZeit", Button::ZwischenZeit);
    Stopp = makeButton<MouseDownButton>(this, "Stopp", Button::Stopp);
}

void Form1Window::createBoxes(const Clock& clock) {
    Text1 = new LogBox(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setAccessibleName(caption(Form1Layout::kText1.accessibleName));
    Text1->setGeometry(twipRect(Form1Layout::kText1.place));
    Text1->setFont(designFont(Form1Layout::kText1.font));
    Text1->setPalette(boxPalette(Text1->palette(), colour(Form1Layout::kText1.back),
                                 colour(Form1Layout::kText1.text)));
    logMenu_ = new LogMenu(Text1, state().records());

    Text2 = new DisplayLine(this);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setAccessibleName(caption(Form1Layout::kText2.accessibleName));
    Text2->setGeometry(twipRect(Form1Layout::kText2.place));
    Text2->setFont(designFont(Form1Layout::kText2.font));
    Text2->setPalette(boxPalette(Text2->palette(), colour(Form1Layout::kText2.back),
                                 colour(Form1Layout::kText2.text)));
    const LocaleConventions& conventions = clock.conventions();
    Text2->setCachedCharacters(QString::fromStdString(conventions.decimalSeparator +
                                                      conventions.timePattern + conventions.amText +
                                                      conventions.pmText));
    // The design text, emptied at load.
    Text2->replaceText(SharedText(Form1Layout::kText2.designText));

    // The notices that announce each new record to assistive tools.
    for (RecordAnnouncer*& notice : notices_) notice = new RecordAnnouncer(this);
}

void Form1Window::createTimer() {
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setTimerType(Qt::PreciseTimer);
    Timer1->setInterval(Form1Layout::kTimerIntervalMs);
}

void Form1Window::createCredit() {
    Label2 = new QLabel(caption(Form1Layout::kLabel2.caption), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setAccessibleName(caption(Form1Layout::kLabel2.caption));
    Label2->setGeometry(twipRect(Form1Layout::kLabel2.place));
    QPalette creditPalette = Label2->palette();
    creditPalette.setColor(QPalette::WindowText, colour(Form1Layout::kLabel2.text));
    Label2->setPalette(creditPalette);
    Label2->setFocusPolicy(Qt::NoFocus);  // a label only shows text
}

void Form1Window::createLines() {
    const auto makeLine = [this](const Form1Layout::LineDesign& design, const char* name) {
        auto* line = new LineShape(twipLine(design.segment), design.widthPixels,
                                   colour(design.colour), this);
        line->setObjectName(QLatin1String(name));
        line->setAccessibleName(caption(design.accessibleName));
        return line;
    };
    Line4 = makeLine(Form1Layout::kLine4, "Line4");
    Line3 = makeLine(Form1Layout::kLine3, "Line3");
    Line2 = makeLine(Form1Layout::kLine2, "Line2");
    Line1 = makeLine(Form1Layout::kLine1, "Line1");
}

void Form1Window::createHeader() {
    Label1 = new QLabel(caption(Form1Layout::kLabel1.caption), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAccessibleName(caption(Form1Layout::kLabel1.caption));
    Label1->setGeometry(twipRect(Form1Layout::kLabel1.place));
    Label1->setFont(designFont(Form1Layout::kLabel1.font));
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label1->setFocusPolicy(Qt::NoFocus);  // a label only shows text
}

QWidget* Form1Window::widget(Form1Layout::Control control) const {
    using C = Form1Layout::Control;
    switch (control) {
        case C::Text2:
            return Text2;
        case C::Text1:
            return Text1;
        case C::Stopp:
            return Stopp;
        case C::ZwischenZeit:
            return ZwischenZeit;
        case C::Start:
            return Start;
        case C::Label1:
            return Label1;
        case C::cmdClear:
            return cmdClear;
        case C::Label2:
            return Label2;
        default:
            return nullptr;  // the timer and the lines take no focus
    }
}

void Form1Window::linkTabOrder() {
    // Tab passes over the labels, which take no focus, and over hidden buttons.
    for (std::size_t i = 1; i < Form1Layout::kTabOrder.size(); ++i) {
        QWidget::setTabOrder(widget(Form1Layout::kTabOrder[i - 1]),
                             widget(Form1Layout::kTabOrder[i]));
    }
}

void Form1Window::connectEvents() {
    for (const Button which : {Button::Start, Button::ZwischenZeit, Button::Stopp}) {
        connect(static_cast<MouseDownButton*>(button(which)), &MouseDownButton::mouseDown, this,
                [this, which] { press(which, PressedBy::Mouse); });
    }
    // A click of cmdClear: by the mouse, or Space on the focused button.
    connect(cmdClear, &QPushButton::clicked, this,
            [this] { press(Button::cmdClear, PressedBy::Mouse); });
    connect(Timer1, &QTimer::timeout, this, [this] { session_.form().Timer1_Timer(); });
    // Read while no ticks come (the window unseen), the display is brought up to date first.
    Text2->setFreshener([this] {
        if (gate_.timerEnabled() && !gate_.ticking()) session_.form().Timer1_Timer();
    });
    new WindowShortcuts(*this);
    new NormalStateKeeper(*this);
}

Form1Window::~Form1Window() = default;

SharedText Form1Window::getText(TextBox box) const {
    return box == TextBox::Text1 ? Text1->text() : Text2->exactText();
}

void Form1Window::setText(TextBox box, const SharedText& text) {
    if (box == TextBox::Text1) {
        const std::string record = NewRecord::between(Text1->text(), text);
        Text1->replaceText(text);
        const QStringList made = std::exchange(madeLines_, {});
        for (const QString& line : made) emit recorded(line);
        // Announced by the window, or read by the screen reader as the log's insertion.
        if (!record.empty()) recordAnnounced_.start();
        if (!record.empty() && !Text1->hasFocus()) {
            notices_[nextNotice_]->announce(QString::fromStdString(record));
            nextNotice_ = (nextNotice_ + 1) % notices_.size();
        }
    } else {
        Text2->replaceText(text);
    }
}

void Form1Window::recordMade(const Record& record) {
    madeLines_ << QString::fromStdString(record.line());
}

void Form1Window::createRunActions() {
    continueRun_ = new QAction(
        QString::fromStdString(LogMenuItems::text(LogMenuItems::Item::ContinueRun)), this);
    continueRun_->setObjectName(QStringLiteral("continueRun"));
    leaveRun_ =
        new QAction(QString::fromStdString(LogMenuItems::text(LogMenuItems::Item::LeaveRun)), this);
    leaveRun_->setObjectName(QStringLiteral("leaveRun"));
    for (QAction* action : {continueRun_, leaveRun_}) action->setVisible(false);
    logMenu_->setRunItems({continueRun_, leaveRun_});
    connect(continueRun_, &QAction::triggered, this, [this] { session_.continueRun(); });
    connect(leaveRun_, &QAction::triggered, this, [this] { session_.leaveRun(); });
    connect(notice_, &JournalNotice::continueChosen, this, [this] { session_.continueRun(); });
    connect(notice_, &JournalNotice::leaveChosen, this, [this] { session_.leaveRun(); });
}

void Form1Window::journalStopped(const std::string& cause) {
    notice_->stopped(QString::fromStdString(cause));
}

void Form1Window::journalKeptAgain() { notice_->keptAgain(); }

void Form1Window::runOffered(const std::string& text) {
    notice_->offer(QString::fromStdString(text));
    for (QAction* action : {continueRun_, leaveRun_}) action->setVisible(true);
}

void Form1Window::runWithdrawn() {
    notice_->withdrawOffer();
    for (QAction* action : {continueRun_, leaveRun_}) action->setVisible(false);
}

void Form1Window::inform(const std::string& text) { notice_->inform(QString::fromStdString(text)); }

void Form1Window::closeEvent(QCloseEvent* event) {
    // Only the window system's close is the user's; the program's own (its quitting, the
    // session manager's end) cannot wait for an answer.
    const auto how =
        event->spontaneous() ? CloseQuestion::Closing::ByUser : CloseQuestion::Closing::SessionEnd;
    if (!closeQuestion_->allowsClose(how)) event->ignore();
}

DisplayLine* Form1Window::text2() const { return Text2; }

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

void Form1Window::setFocus(Button which) { button(which)->setFocus(Qt::OtherFocusReason); }

void Form1Window::setTimerEnabled(bool enabled) { follow(gate_.setTimerEnabled(enabled)); }

void Form1Window::setSessionState(bool locked, bool sessionActive) {
    locked_ = locked;
    sessionActive_ = sessionActive;
    refreshVisibility();
}

void Form1Window::refreshVisibility() {
    const QWindow* shown = windowHandle();
    WindowVisibility visibility;
    visibility.mapped = isVisible();
    visibility.minimised = isMinimized();
    visibility.exposed = shown != nullptr && shown->isExposed();
    visibility.locked = locked_;
    visibility.sessionActive = sessionActive_;
    follow(gate_.setVisibility(visibility));
}

void Form1Window::follow(TickGate::Step step) {
    if (step.start) {
        // Timer1 keeps its design interval; its ticks are delivered at the pace of the screen,
        // a whole number of frames apart and at least 30 a second (see TickPacing.h): a tick
        // between two frames would never be seen, and every tick wakes the program.
        const QScreen* shownOn = screen();
        Timer1->start(tickDeliveryInterval(Form1Layout::kTimerIntervalMs,
                                           shownOn != nullptr ? shownOn->refreshRate() : 0.0));
    }
    if (step.stop) Timer1->stop();
    if (step.tickNow) session_.form().Timer1_Timer();
}

void Form1Window::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) refreshVisibility();
}

void Form1Window::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Exposure is told to the platform window, not to the widget.
    if (QWindow* shown = windowHandle()) shown->installEventFilter(this);
    refreshVisibility();
}

void Form1Window::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    refreshVisibility();
}

bool Form1Window::eventFilter(QObject* watched, QEvent* event) {
    if (watched == windowHandle() && event->type() == QEvent::Expose) refreshVisibility();
    return QWidget::eventFilter(watched, event);
}

void Form1Window::showForm() { show(); }

}  // namespace tavimor
