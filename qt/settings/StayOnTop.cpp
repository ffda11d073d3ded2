/*
 * Sets or clears the stay-on-top state. Before the window is shown, or off X11, it does so through
 * Qt's window flag. Once the window is shown on X11, it sends the window manager a _NET_WM_STATE
 * client message for _NET_WM_STATE_ABOVE on the window's root, using the connection, root and
 * atoms that X11 provides.
 */
#include "settings/StayOnTop.h"

#include <QGuiApplication>
#include <QWidget>

#include "settings/X11.h"

namespace tavimor::StayOnTop {

bool available() { return !QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

void apply(QWidget& window, bool on) {
    // A hidden window reads the flag when it is next mapped; without an X server there is no
    // _NET_WM_STATE to ask for, so the flag is the only way.
    if (!window.isVisible() || !X11::running()) {
        window.setWindowFlag(Qt::WindowStaysOnTopHint, on);
        return;
    }
    xcb_connection_t* c = X11::connection();
    const xcb_window_t root = X11::rootOf(window);
    const xcb_atom_t state = X11::atom("_NET_WM_STATE");
    const xcb_atom_t above = X11::atom("_NET_WM_STATE_ABOVE");
    // If the root or either atom is missing, the window stays as it is and nothing reports it.
    if (root == XCB_WINDOW_NONE || state == XCB_ATOM_NONE || above == XCB_ATOM_NONE) return;

    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = static_cast<xcb_window_t>(window.winId());
    message.type = state;
    message.data.data32[0] = on ? 1 : 0;  // _NET_WM_STATE_ADD or _NET_WM_STATE_REMOVE
    message.data.data32[1] = above;
    message.data.data32[2] = 0;
    message.data.data32[3] = 1;  // from an application
    // Propagate is 0 and the message goes to the root with the substructure redirect and notify
    // masks, which is where the window manager listens for such requests.
    xcb_send_event(c, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(c);
}

}  // namespace tavimor::StayOnTop
