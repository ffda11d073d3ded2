#pragma once

class QWidget;

namespace tavimor {

// Keeps a window above the others, or lets it go back among them.
//
// Before the window is shown this is its Qt::WindowStaysOnTopHint, which the window manager
// reads when it maps the window. Once shown, Qt would re-create the window to change the
// hint (it disappears, comes back with a new id and may move), so on X11 the window manager
// is asked instead, as pagers and task bars ask it: a _NET_WM_STATE message adding or
// removing _NET_WM_STATE_ABOVE. Wayland lets no client do this: available() is false there.
namespace StayOnTop {

bool available();
void apply(QWidget& window, bool on);

}  // namespace StayOnTop

}  // namespace tavimor
