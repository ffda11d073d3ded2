/*
 * Triggers the mouse's action on a button for the keyboard and assistive tools: a
 * MouseDownButton's own pressed action, or else a click when the button is visible.
 */
#include "window/ButtonAction.h"

#include <QPushButton>

#include "window/MouseDownButton.h"

namespace tavimor {

void actAsMouseWould(QPushButton* button) {
    if (auto* mouseDownButton = qobject_cast<MouseDownButton*>(button)) {
        mouseDownButton->actAsPressed();
    } else if (button->isVisible()) {
        button->click();
    }
}

}  // namespace tavimor
