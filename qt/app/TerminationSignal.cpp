#include "app/TerminationSignal.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <iterator>

namespace tavimor {

namespace {

int signalPipe[2] = {-1, -1};  // [0] written by the handler, [1] read on the main thread

// The signals handled, and what each did before.
constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
struct sigaction previous[std::size(kSignals)] = {};
bool installed[std::size(kSignals)] = {};

extern "C" void onTerminationSignal(int) {
    const int saved = errno;
    const char byte = 1;
    // Nothing to do if it fails: the pipe is full, so a byte is already waiting.
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[0], &byte, 1);
    errno = saved;
}

}  // namespace

TerminationSignal::TerminationSignal(QObject* parent) : QObject(parent) {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, signalPipe) != 0) {
        return;
    }
    notifier_ = new QSocketNotifier(signalPipe[1], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TerminationSignal::received);
    struct sigaction action {};
    action.sa_handler = &onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < std::size(kSignals); ++i) {
        if (sigaction(kSignals[i], nullptr, &previous[i]) != 0) continue;
        // Ignored by whoever started the program (nohup, a shell's background job): so be it.
        if (kSignals[i] != SIGTERM && previous[i].sa_handler == SIG_IGN) continue;
        installed[i] = sigaction(kSignals[i], &action, nullptr) == 0;
    }
}

TerminationSignal::~TerminationSignal() {
    if (notifier_ == nullptr) return;
    for (std::size_t i = 0; i < std::size(kSignals); ++i) {
        if (installed[i]) sigaction(kSignals[i], &previous[i], nullptr);
        installed[i] = false;
    }
    delete notifier_;
    notifier_ = nullptr;
    for (int& end : signalPipe) {
        ::close(end);
        end = -1;
    }
}

void TerminationSignal::received() {
    char bytes[16];
    while (::read(signalPipe[1], bytes, sizeof bytes) > 0) {
    }
    // exit(), not quit(): a window may not turn the end down.
    QCoreApplication::exit(0);
}

}  // namespace tavimor
