#pragma once

namespace tavimor {

// Makes the stopwatch's window fit for assistive tools: its own accessible views of the
// window, the four buttons, the display line and the notices of new records, and the filter on
// the events they get.
// The program calls it before it makes the window, so that no view is asked for before (a
// view once handed out is kept); later calls do nothing.
void installForm1Accessibility();

}  // namespace tavimor
