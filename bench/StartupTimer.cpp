// Times a program from exec to the moment its first top-level window is mapped on the X
// display, several runs, and prints each time and the median in milliseconds.
//
//   startup_timer RUNS PROGRAM [ARGUMENTS...]
//
// It listens for MapNotify on the root window before it starts the program, so the time is
// taken from the X server's own event, not from polling. Each run's program is ended with
// SIGTERM once its window is mapped.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Milliseconds from exec until a window is mapped, or a negative value on failure.
double timeOneRun(xcb_connection_t* connection, char** command) {
    const Clock::time_point started = Clock::now();
    const pid_t child = fork();
    if (child < 0) return -1;
    if (child == 0) {
        execvp(command[0], command);
        std::perror("startup_timer: exec");
        std::_Exit(127);
    }

    double milliseconds = -1;
    for (;;) {
        std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> event(
            xcb_wait_for_event(connection), &std::free);
        if (!event) break;  // the connection to the display is gone
        if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY) {
            milliseconds =
                std::chrono::duration<double, std::milli>(Clock::now() - started).count();
            break;
        }
    }
    kill(child, SIGTERM);
    int status = 0;
    waitpid(child, &status, 0);
    return milliseconds;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s RUNS PROGRAM [ARGUMENTS...]\n", argv[0]);
        return 2;
    }
    const int runs = std::max(1, std::atoi(argv[1]));

    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "startup_timer: cannot open the display\n");
        return 1;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber; ++i) xcb_screen_next(&screens);
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_void_cookie_t cookie = xcb_change_window_attributes_checked(connection, screens.data->root,
                                                                    XCB_CW_EVENT_MASK, &mask);
    if (xcb_generic_error_t* error = xcb_request_check(connection, cookie)) {
        std::free(error);
        std::fprintf(stderr, "startup_timer: cannot watch the root window\n");
        return 1;
    }

    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        const double ms = timeOneRun(connection, argv + 2);
        if (ms < 0) {
            std::fprintf(stderr, "startup_timer: run %d: no window was mapped\n", run + 1);
            return 1;
        }
        std::printf("run %d: %.1f ms\n", run + 1, ms);
        times.push_back(ms);
        // Drop the events of the window's unmapping and destruction before the next run; the
        // round trip makes sure they have all arrived.
        std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
        while (xcb_generic_event_t* late = xcb_poll_for_event(connection)) std::free(late);
    }
    std::sort(times.begin(), times.end());
    const std::size_t n = times.size();
    const double median = n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
    std::printf("median: %.1f ms over %zu runs\n", median, n);
    xcb_disconnect(connection);
    return 0;
}
