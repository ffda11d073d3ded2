#include "window/JournalNotice.h"

#include <QMouseEvent>
#include <QPalette>
#include <QTimer>

#include "accessibility/RecordAnnouncer.h"
#include "design/Form1Layout.h"
#include "design/NoticeDesign.h"
#include "journal/JournalProblem.h"
#include "text/Catalogue.h"

namespace tavimor {

namespace {

// The design's twips in Qt's device-independent pixels, 96 to the inch.
constexpr int px(int twips) { return Form1Layout::pixels(twips); }
QColor colour(const Form1Layout::Rgb& rgb) { return QColor(rgb.red, rgb.green, rgb.blue); }

}  // namespace

JournalNotice::JournalNotice(QWidget* window)
    : QLabel(window), goes_(new QTimer(this)), announcer_(new RecordAnnouncer(window)) {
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
    goes_->setSingleShot(true);
    goes_->setInterval(JournalProblem::kKeptAgainShownMs);
    connect(goes_, &QTimer::timeout, this, &QWidget::hide);
    hide();
}

void JournalNotice::stopped(const QString& cause) {
    goes_->stop();
    setToolTip(cause);
    setAccessibleDescription(cause);
    present(QString::fromStdString(JournalProblem::notice()));
}

void JournalNotice::keptAgain() {
    setToolTip(QString());
    setAccessibleDescription(QString());
    present(QString::fromStdString(JournalProblem::keptAgain()));
    goes_->start();
}

void JournalNotice::present(const QString& text) {
    setText(text);
    setAccessibleName(text);
    raise();
    show();
    announcer_->announce(text);
}

void JournalNotice::mousePressEvent(QMouseEvent* event) {
    goes_->stop();
    hide();
    event->accept();
}

}  // namespace tavimor
