#pragma once

#include "settings/RemoteCommand.h"

namespace tavimor {

class Form1Window;

// Carries out a command from another process in the window: the press of its button, by the
// way a key press takes (the button's visibility, then what the mouse does), so that the
// command obeys the same rule as the window's keys. Returns whether the button was shown and
// pressed; a hidden button does nothing.
bool pressForCommand(Form1Window& window, RemoteCommand command);

}  // namespace tavimor
