/*
 * Maps a remote command to a window button and presses it the way the mouse would, once
 * Remote::acts has judged from the buttons' visibility that the command applies.
 */
#include "window/CommandPress.h"

#include <QPushButton>

#include "window/ButtonAction.h"
#include "window/Form1Window.h"

namespace tavimor {

bool pressForCommand(Form1Window& window, RemoteCommand command) {
    const auto isShown = [&window](Form1Controls::Button b) {
        return window.button(b)->isVisible();
    };
    // Remote::acts sees only whether each button is shown, the same test a key press meets.
    if (!Remote::acts(command, isShown)) return false;
    actAsMouseWould(window.button(Remote::button(command)));
    return true;
}

}  // namespace tavimor
