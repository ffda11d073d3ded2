/*
 * Triggers a button as a mouse would: a MouseDownButton through actAsPressed, and any other button
 * by a click only while it is visible.
 */
#include "ButtonAction.h"

#include <QPushButton>

#include "MouseDownButton.h"

namespace tavimor {

void actAsMouseWould(QPushButton* button) {
    if (auto* mouseDownButton = qobject_cast<MouseDownButton*>(button)) {
        mouseDownButton->actAsPressed();
    } else if (button->isVisible()) {
        button->click();
    }
}

}  // namespace tavimor
