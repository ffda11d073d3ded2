#pragma once

#include <QApplication>
#include <string>

#include "SteppingWallClock.h"
#include "accessibility/Form1Accessibility.h"
#include "core/Clock.h"
#include "core/Form1.h"
#include "format/LocaleConventions.h"
#include "window/Form1Window.h"

namespace tavimor {

// The window, offscreen, in a started run whose log holds `lines` records, all put in by
// record presses, with the window painted after every `paintEvery` presses. Its timer is
// stopped: the benchmark does the ticking and pressing itself.
//
// With a `journalFolder`, the window's session keeps its journal there and `form` is the
// session's, so that every press goes the program's whole way (the records, the journal);
// without, `form` is a Form1 of its own on the window's controls.
struct RunningWindow {
    explicit RunningWindow(int lines, int paintEvery = 1000, const std::string& journalFolder = {})
        : window((installForm1Accessibility(), clock)),
          ownForm(window, clock),
          form(journalFolder.empty() ? ownForm : window.session().form()) {
        if (!journalFolder.empty()) window.session().startJournal(true, journalFolder);
        window.load();
        form.Start_MouseDown();
        window.setTimerEnabled(false);  // no ticks in between: each iteration is one press
        for (int i = 1; i < lines; ++i) {
            form.ZwischenZeit_MouseDown();
            if (i % paintEvery == 0) QApplication::processEvents();
        }
        QApplication::processEvents();
    }

    SteppingWallClock wallClock;
    Clock clock{wallClock, wallClock.monotonic(), LocaleConventions{}};
    Form1Window window;
    Form1 ownForm;
    Form1& form;
};

}  // namespace tavimor
