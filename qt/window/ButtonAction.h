#pragma once

class QPushButton;

namespace tavimor {

// Does to one of the window's buttons what the mouse does: the mouse-down action of Start,
// ZwischenZeit and Stopp, a click of cmdClear. A hidden button, which the mouse cannot
// reach, does nothing. For the keyboard shortcuts and for assistive tools.
void actAsMouseWould(QPushButton* button);

}  // namespace tavimor
