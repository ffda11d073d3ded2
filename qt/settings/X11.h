#pragma once

#include <xcb/xcb.h>

#include <string_view>

class QWidget;

namespace tavimor {

// The few things the window asks of the X server itself, past Qt: Qt's own connection (none
// on Wayland or another platform), the server's names for things, and the root window above
// a window of ours.
namespace X11 {

// Whether the program runs on an X server (Qt's xcb platform).
bool running();
// Qt's connection to the X server; nullptr where the program does not run on one.
xcb_connection_t* connection();
// The atom of `name`; XCB_ATOM_NONE if the server cannot give one.
xcb_atom_t atom(std::string_view name);
// The root window of the screen `window` is on; XCB_WINDOW_NONE if it cannot be asked.
xcb_window_t rootOf(const QWidget& window);

}  // namespace X11

}  // namespace tavimor
