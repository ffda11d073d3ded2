#include "DisplayLine.h"

#include <QScreen>

DisplayLine::DisplayLine(QWidget* parent) : QLineEdit(parent) { setReadOnly(true); }

bool DisplayLine::paintDue() const {
    if (!sinceLastPaint_.isValid()) return true;
    const QScreen* shownOn = screen();
    const qreal hertz =
        shownOn != nullptr && shownOn->refreshRate() > 0 ? shownOn->refreshRate() : 60.0;
    return sinceLastPaint_.nsecsElapsed() >= static_cast<qint64>(1.75e9 / hertz);
}

void DisplayLine::replaceText(const SharedText& text, bool frequent) {
    text_ = text;
    // A frequent replacement that comes less than about two frames after the last shown one
    // is only kept: the next one shows the newer text anyway. Laying out and painting a line
    // is most of what a running stopwatch costs.
    pending_ = true;
    if (frequent && !paintDue()) return;
    showLatest();
}

void DisplayLine::showLatest() {
    if (!pending_) return;
    const std::string line = text_.str();
    setText(QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size())));
    setCursorPosition(0);
    sinceLastPaint_.start();
    pending_ = false;
}
