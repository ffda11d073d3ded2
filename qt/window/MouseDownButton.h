#pragma once

#include <QPushButton>

namespace tavimor {

// A push button that acts the moment any mouse button goes down over it, with any modifier
// keys. Its signal mouseDown() is the only action: keyboard activation and clicks do nothing.
// A window shortcut or an assistive tool acts through actAsPressed(), which only a shown
// button obeys.
class MouseDownButton final : public QPushButton {
    Q_OBJECT
public:
    explicit MouseDownButton(const QString& caption, QWidget* parent = nullptr);

    // Acts as a mouse press would, without the pressed look; does nothing while hidden.
    void actAsPressed();

signals:
    void mouseDown();

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

}  // namespace tavimor
