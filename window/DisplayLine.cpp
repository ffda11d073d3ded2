#include "DisplayLine.h"

#include <QScreen>

DisplayLine::DisplayLine(QWidget* parent) : QLineEdit(parent) { setReadOnly(true); }

bool DisplayLine::paintDue() const {
    if (!sinceLastPaint_.isValid()) return true;
    const QScreen* shownOn = screen();
    const qreal hertz =
        shownOn != nullptr && shownOn->refreshRate() > 0 ? shownOn->refreshRate() : 60.0;
    return sinceLastPaint_.nsecsElapsed() >= static_cast<qint64>(0.75e9 / hertz);
}

void DisplayLine::replaceText(const SharedText& text, bool frequent) {
    text_ = text;
    const bool paint = !frequent || !updatesEnabled() || paintDue();
    // Blocking updates around setText drops only the repaint it would ask for; the text is
    // set all the same, and the next replacement (or the caller's update()) paints it. The
    // line has no child widgets, so nothing else is affected.
    if (!paint) setAttribute(Qt::WA_UpdatesDisabled, true);
    const std::string line = text.str();
    setText(QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size())));
    setCursorPosition(0);
    if (paint) {
        sinceLastPaint_.start();
    } else {
        setAttribute(Qt::WA_UpdatesDisabled, false);
    }
}
