/*
 * Builds the journal notice as a label over the window and carries out each step that NoticeState
 * decides. Every public call hands its event to state_, and carryOut applies the resulting step.
 * It shows or hides the text and offer buttons, starts or stops the two single-shot timers, and
 * makes an announcement. The timers' timeouts feed back into state_ (announcementDue, goesDue), so
 * later steps also pass through carryOut.
 */
#include "window/JournalNotice.h"

#include <QMouseEvent>
#include <QPalette>
#include <QPushButton>
#include <QTimer>

#include "design/Form1Layout.h"
#include "design/NoticeDesign.h"
#include "journal/SessionContinuation.h"
#include "text/Catalogue.h"
#include "window/RecordAnnouncer.h"

namespace tavimor {

namespace {

// The design's twips in Qt's device-independent pixels, 96 to the inch.
constexpr int px(int twips) { return Form1Layout::pixels(twips); }
QColor colour(const Form1Layout::Rgb& rgb) { return QColor(rgb.red, rgb.green, rgb.blue); }

// A button of the offer, on the notice's end side, taking no focus.
QPushButton* offerButton(QLabel* notice, const std::string& text, int row) {
    auto* button = new QPushButton(QString::fromStdString(text), notice);
    button->setFocusPolicy(Qt::NoFocus);
    button->setAccessibleName(button->text());
    const Form1Layout::Rect place = NoticeDesign::offerButton(
        row, notice->width(), notice->height(), notice->layoutDirection() == Qt::RightToLeft);
    button->setGeometry(place.left, place.top, place.width, place.height);
    button->hide();
    return button;
}

// What a timer of the notice is told.
void order(QTimer* timer, const NoticeState::Timer& what) {
    // Any other order leaves the timer as it is, running or not.
    if (what.order == NoticeState::Timer::Order::Start) {
        timer->start(what.delay);
    } else if (what.order == NoticeState::Timer::Order::Stop) {
        timer->stop();
    }
}

}  // namespace

// The two timers are children of the notice, but the announcer is parented to the window, so
// hiding the notice does not hide it.
JournalNotice::JournalNotice(QWidget* window)
    : QLabel(window),
      goes_(new QTimer(this)),
      announceLater_(new QTimer(this)),
      announcer_(new RecordAnnouncer(window)) {
    setObjectName(QStringLiteral("journalNotice"));
    announcer_->setObjectName(QStringLiteral("journalNoticeAnnouncer"));
    setFocusPolicy(Qt::NoFocus);
    setTextInteractionFlags(Qt::NoTextInteraction);
    const Form1Layout::Rect& place = NoticeDesign::kPlace;
    setGeometry(px(place.left), px(place.top), px(place.width), px(place.height));
    QFont noticeFont = font();
    noticeFont.setPixelSize(px(NoticeDesign::kFontSize));
    setFont(noticeFont);
    QPalette noticePalette = palette();
    noticePalette.setColor(QPalette::Window, colour(NoticeDesign::kBack));
    noticePalette.setColor(QPalette::WindowText, colour(NoticeDesign::kText));
    setPalette(noticePalette);
    setAutoFillBackground(true);
    setFrameShape(QFrame::Box);
    setMargin(px(NoticeDesign::kGap));  // the text a gap from the frame
    setWordWrap(true);
    // The window stays left to right; the notice's text reads and aligns as its language
    // is written (AlignLeft is the start of the line: the right in Arabic).
    setLayoutDirection(rightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The buttons are placed from the notice's size and layout direction, so they must be created
    // after setGeometry and setLayoutDirection above.
    continue_ = offerButton(this, SessionContinuation::continueAction(), 0);
    leave_ = offerButton(this, SessionContinuation::leaveAction(), 1);
    connect(continue_, &QPushButton::clicked, this, &JournalNotice::continueChosen);
    connect(leave_, &QPushButton::clicked, this, &JournalNotice::leaveChosen);
    announceLater_->setSingleShot(true);
    // Single-shot: a restart by a later step replaces the pending announcement instead of queueing
    // a second one.
    connect(announceLater_, &QTimer::timeout, this, [this] { carryOut(state_.announcementDue()); });
    goes_->setSingleShot(true);
    connect(goes_, &QTimer::timeout, this, [this] { carryOut(state_.goesDue()); });
    hide();
}

void JournalNotice::stopped(const QString& cause) { carryOut(state_.stopped(cause.toStdString())); }

void JournalNotice::keptAgain() { carryOut(state_.keptAgain()); }

void JournalNotice::offer(const QString& text) { carryOut(state_.offer(text.toStdString())); }

void JournalNotice::withdrawOffer() { carryOut(state_.withdrawOffer()); }

void JournalNotice::inform(const QString& text) { carryOut(state_.inform(text.toStdString())); }

// A step that neither presents nor hides keeps the notice as it is, but its timer orders and
// announcement are still carried out.
void JournalNotice::carryOut(const NoticeState::Step& step) {
    if (step.show == NoticeState::Step::Show::Present) {
        showOfferButtons(step.offerButtons);
        const QString tooltip = QString::fromStdString(step.tooltip);
        setToolTip(tooltip);
        setAccessibleDescription(tooltip);
        // The shown text doubles as the accessible name, and the tooltip as the accessible
        // description, so assistive tools read what is seen.
        const QString text = QString::fromStdString(step.text);
        setText(text);
        setAccessibleName(text);
        // Raised so the notice sits above the column header it overlaps.
        raise();
        show();
    } else if (step.show == NoticeState::Step::Show::Hide) {
        showOfferButtons(false);
        hide();
    }
    order(goes_, step.goes);
    order(announceLater_, step.announcement);
    if (step.announce) announcer_->announce(QString::fromStdString(*step.announce));
}

void JournalNotice::showOfferButtons(bool shown) {
    // The text keeps clear of the buttons while they show: its margin gives one of the gaps.
    const int room = shown ? NoticeDesign::offerRoom() - margin() : 0;
    if (layoutDirection() == Qt::RightToLeft) {
        setContentsMargins(room, 0, 0, 0);
    } else {
        setContentsMargins(0, 0, room, 0);
    }
    continue_->setVisible(shown);
    leave_->setVisible(shown);
}

// Clicks on the offer buttons go to the buttons, their own children; any other press reaches here.
// It is accepted so it does not pass on to the window.
void JournalNotice::mousePressEvent(QMouseEvent* event) {
    carryOut(state_.clicked());
    event->accept();
}

}  // namespace tavimor
