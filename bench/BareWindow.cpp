// The smallest Qt Widgets window: one label showing "0000.00", nothing else. It is the floor
// the stopwatch's start-up and memory are measured against: what any window of this toolkit
// costs on this machine before it does anything of its own (scripts/measure-performance.sh).
//
//   bare_window
#include <QApplication>
#include <QLabel>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("0000.00"));
    label.setWindowTitle(QStringLiteral("Bare"));
    label.show();
    return QApplication::exec();
}
