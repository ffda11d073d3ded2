#pragma once

#include <QLineEdit>

#include "core/SharedText.h"

namespace tavimor {

// The display line: one read-only line whose text the user can select and copy. It keeps the
// exact text last set, for getText, and shows each new text at once from its beginning.
class DisplayLine final : public QLineEdit {
    Q_OBJECT
public:
    explicit DisplayLine(QWidget* parent = nullptr);

    const SharedText& exactText() const { return text_; }

    // Replaces the whole text and shows it from its start.
    void replaceText(const SharedText& text);

private:
    SharedText text_;
};

}  // namespace tavimor
