#include "window/JournalNotice.h"

#include <QMouseEvent>
#include <QPalette>
#include <QPushButton>
#include <QTimer>

#include "design/AnnouncementPacing.h"
#include "design/Form1Layout.h"
#include "design/NoticeDesign.h"
#include "journal/JournalProblem.h"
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
    const int width = px(NoticeDesign::kOfferButtonWidth);
    const int height = (notice->height() - 6) / 2;
    const int left = notice->layoutDirection() == Qt::RightToLeft ? 3 : notice->width() - width - 3;
    button->setGeometry(left, 3 + row * height, width, height);
    button->hide();
    return button;
}

}  // namespace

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
    setMargin(3);
    setWordWrap(true);
    // The window stays left to right; the notice's text reads and aligns as its language
    // is written (AlignLeft is the start of the line: the right in Arabic).
    setLayoutDirection(rightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    continue_ = offerButton(this, SessionContinuation::continueAction(), 0);
    leave_ = offerButton(this, SessionContinuation::leaveAction(), 1);
    connect(continue_, &QPushButton::clicked, this, &JournalNotice::continueChosen);
    connect(leave_, &QPushButton::clicked, this, &JournalNotice::leaveChosen);
    announceLater_->setSingleShot(true);
    connect(announceLater_, &QTimer::timeout, this, [this] { announcer_->announce(waiting_); });
    goes_->setSingleShot(true);
    goes_->setInterval(JournalProblem::kKeptAgainShownMs);
    connect(goes_, &QTimer::timeout, this, &QWidget::hide);
    hide();
}

void JournalNotice::stopped(const QString& cause) {
    goes_->stop();
    showOfferButtons(false);
    setToolTip(cause);
    setAccessibleDescription(cause);
    present(QString::fromStdString(JournalProblem::notice()));
}

void JournalNotice::keptAgain() {
    showOfferButtons(false);
    setToolTip(QString());
    setAccessibleDescription(QString());
    present(QString::fromStdString(JournalProblem::keptAgain()));
    goes_->start();
}

void JournalNotice::offer(const QString& text) {
    goes_->stop();
    setToolTip(QString());
    setAccessibleDescription(QString());
    showOfferButtons(true);
    present(text);
}

void JournalNotice::withdrawOffer() {
    if (!continue_->isVisible()) return;
    announceLater_->stop();
    showOfferButtons(false);
    hide();
}

void JournalNotice::inform(const QString& text) {
    showOfferButtons(false);
    setToolTip(QString());
    setAccessibleDescription(QString());
    present(text);
    goes_->start();
}

void JournalNotice::showOfferButtons(bool shown) {
    // The text keeps clear of the buttons while they show.
    const int room = shown ? px(NoticeDesign::kOfferButtonWidth) + 3 : 0;
    if (layoutDirection() == Qt::RightToLeft) {
        setContentsMargins(room, 0, 0, 0);
    } else {
        setContentsMargins(0, 0, room, 0);
    }
    continue_->setVisible(shown);
    leave_->setVisible(shown);
}

void JournalNotice::present(const QString& text) {
    setText(text);
    setAccessibleName(text);
    raise();
    show();
    const std::chrono::milliseconds wait = AnnouncementPacing::waitAfterRecord(
        sinceRecord_ ? sinceRecord_() : AnnouncementPacing::kRecordHeard);
    if (wait.count() > 0) {
        waiting_ = text;
        announceLater_->start(wait);
    } else {
        announceLater_->stop();
        announcer_->announce(text);
    }
}

void JournalNotice::mousePressEvent(QMouseEvent* event) {
    goes_->stop();
    announceLater_->stop();
    showOfferButtons(false);
    hide();
    event->accept();
}

}  // namespace tavimor
