#include "ButtonAction.h"

#include <QPushButton>

#include "MouseDownButton.h"

void actAsMouseWould(QPushButton* button) {
    if (auto* mouseDownButton = qobject_cast<MouseDownButton*>(button)) {
        mouseDownButton->actAsPressed();
    } else if (button->isVisible()) {
        button->click();
    }
}
