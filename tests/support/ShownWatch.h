#pragma once

#include "FakeWallClock.h"
#include "RecordingControls.h"
#include "core/Clock.h"
#include "core/Form1.h"
#include "core/Form1State.h"
#include "format/LocaleConventions.h"

namespace tavimor {

// A stopwatch whose controls are mirrored by a Form1State, on a fake clock at 14:00:00. Its
// states are reached through Form1's own handlers, as a window reaches them, never by setting
// the buttons by hand.
struct ShownWatch {
    ShownWatch() { wallClock.set(14, 0, 0); }

    // Loads the form, then, if `running`, presses Start; from a running watch, presses Stopp
    // when not `running`.
    void reach(bool running) {
        if (!loaded_) {
            form.Form_Load();
            loaded_ = true;
        }
        if (running && !state.running()) form.Start_MouseDown();
        if (!running && state.running()) form.Stopp_MouseDown();
    }

    RecordingControls controls;
    Form1State state{controls};
    FakeWallClock wallClock{controls.calls};
    Clock clock{wallClock, wallClock.monotonic(), LocaleConventions{}};
    Form1 form{state, clock};

private:
    bool loaded_ = false;
};

}  // namespace tavimor
