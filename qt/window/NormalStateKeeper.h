#pragma once

#include <QObject>

class QWidget;

namespace tavimor {

// Keeps a fixed-size window in its normal state. Some title bars, Qt's own on Wayland among
// them, offer a maximise button whatever the window's hints say; pressing it would leave the
// window claiming to be maximised (or full-screen) at its one size. The keeper undoes that.
class NormalStateKeeper final : public QObject {
    Q_OBJECT
public:
    explicit NormalStateKeeper(QWidget& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& window_;
};

}  // namespace tavimor
