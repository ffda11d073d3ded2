#pragma once

#include "core/Form1Controls.h"
#include "core/SharedText.h"

namespace tavimor {

// Form1Controls without a window: keeps the two texts, so that handlers read back what they
// wrote, and does nothing else. What a benchmark of it measures is the logic alone.
class NullControls final : public Form1Controls {
public:
    SharedText getText(TextBox box) const override {
        return box == TextBox::Text1 ? text1_ : text2_;
    }
    void setText(TextBox box, const SharedText& text) override {
        (box == TextBox::Text1 ? text1_ : text2_) = text;
    }
    void setVisible(Button, bool) override {}
    void setFocus(Button) override {}
    void setTimerEnabled(bool) override {}
    void showForm() override {}

private:
    SharedText text1_;
    SharedText text2_;
};

}  // namespace tavimor
