// Holds one key combination on the X server, as another program's global key would: a passive
// grab of Ctrl+Alt+KEY on the root window, with the lock keys up. Prints "grabbed" once the
// server has granted it and keeps it until it is ended.
//
// Usage: e2e_grab_key LETTER

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <cstdio>

namespace {

bool refused = false;

int noteError(Display*, XErrorEvent*) {
    refused = true;
    return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 2 || argv[1][0] == '\0' || argv[1][1] != '\0') {
        std::fprintf(stderr, "usage: %s LETTER\n", argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "%s: cannot open the display\n", argv[0]);
        return 1;
    }
    const char name[2] = {argv[1][0], '\0'};
    const KeyCode code = XKeysymToKeycode(display, XStringToKeysym(name));
    XSetErrorHandler(noteError);
    XGrabKey(display, code, ControlMask | Mod1Mask, DefaultRootWindow(display), False,
             GrabModeAsync, GrabModeAsync);
    XSync(display, False);
    if (code == 0 || refused) {
        std::fprintf(stderr, "%s: the server refused the grab\n", argv[0]);
        return 1;
    }
    std::puts("grabbed");
    std::fflush(stdout);
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
    }
}
