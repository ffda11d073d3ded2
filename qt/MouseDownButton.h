#pragma once

#include <QPushButton>

// A push button that acts the moment any mouse button goes down over it, with any modifier
// keys. Its signal mouseDown() is the only action: keyboard activation and clicks do nothing.
class MouseDownButton final : public QPushButton {
    Q_OBJECT
public:
    explicit MouseDownButton(const QString& caption, QWidget* parent = nullptr);

signals:
    void mouseDown();

protected:
    void mousePressEvent(QMouseEvent* event) override;
};
