#pragma once

#include <QPushButton>

namespace tavimor {

// A push button that acts the moment any mouse button goes down over it, with any modifier
// keys. Its signal mouseDown() is the only action: keyboard activation and clicks do nothing.
// Whether the press acts is the window's to ask (Form1Window::press), as for every other way
// of pressing the button.
class MouseDownButton final : public QPushButton {
    Q_OBJECT
public:
    explicit MouseDownButton(const QString& caption, QWidget* parent = nullptr);

signals:
    void mouseDown();

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

}  // namespace tavimor
