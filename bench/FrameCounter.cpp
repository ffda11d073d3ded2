// Counts the frames the X server draws into a window over some seconds, whichever program
// draws them, from the server's DAMAGE events, and prints "frames N seconds S".
//
//   frame_counter SECONDS WINDOW
//
// The server reports each rectangle drawn; rectangles drawn within 3 ms of each other count as
// one frame: a program may draw a frame in several requests (one per rectangle, say).
#include <poll.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s SECONDS WINDOW\n", argv[0]);
        return 2;
    }
    const double seconds = std::atof(argv[1]);
    const auto window = static_cast<xcb_window_t>(std::strtoul(argv[2], nullptr, 0));
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "frame_counter: cannot open the display\n");
        return 1;
    }
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(connection, &xcb_damage_id);
    if (damage == nullptr || !damage->present) {
        std::fprintf(stderr, "frame_counter: the X server has no DAMAGE extension\n");
        return 1;
    }
    std::free(xcb_damage_query_version_reply(connection, xcb_damage_query_version(connection, 1, 1),
                                             nullptr));
    const xcb_damage_damage_t watch = xcb_generate_id(connection);
    xcb_void_cookie_t cookie = xcb_damage_create_checked(connection, watch, window,
                                                         XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
    if (xcb_generic_error_t* error = xcb_request_check(connection, cookie)) {
        std::free(error);
        std::fprintf(stderr, "frame_counter: cannot watch window %s\n", argv[2]);
        return 1;
    }

    using Clock = std::chrono::steady_clock;
    const Clock::time_point end = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                     std::chrono::duration<double>(seconds));
    long frames = 0;
    bool seen = false;
    xcb_timestamp_t last = 0;
    pollfd wait{xcb_get_file_descriptor(connection), POLLIN, 0};
    while (Clock::now() < end) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
        if (poll(&wait, 1, static_cast<int>(left.count()) + 1) < 0) break;
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> owned(event, &std::free);
            if ((event->response_type & 0x7f) != damage->first_event + XCB_DAMAGE_NOTIFY) continue;
            const auto* notify = reinterpret_cast<const xcb_damage_notify_event_t*>(event);
            if (!seen || notify->timestamp - last > 3) ++frames;
            seen = true;
            last = notify->timestamp;
        }
        if (xcb_connection_has_error(connection)) break;
    }
    std::printf("frames %ld seconds %.3f\n", frames, seconds);
    xcb_disconnect(connection);
    return 0;
}
