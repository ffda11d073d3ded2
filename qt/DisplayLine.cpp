/*
 * Keeps the SharedText given and shows it, decoded from UTF-8, in a read-only line scrolled to its
 * start.
 */
#include "DisplayLine.h"

namespace tavimor {

DisplayLine::DisplayLine(QWidget* parent) : QLineEdit(parent) { setReadOnly(true); }

void DisplayLine::replaceText(const SharedText& text) {
    text_ = text;
    const std::string line = text_.str();
    setText(QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size())));
    setCursorPosition(0);
}

}  // namespace tavimor
