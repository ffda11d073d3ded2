#pragma once

#include <string>

#include "time/LocalDateTime.h"

namespace tavimor {

class Form1;
class JournalingControls;

// The end of a session for the journal, the same in both windows: whatever ends the program
// in order (closing the window, the system's logoff or shutdown, SIGTERM, the session
// manager's quit) finishes the journal here, once, before the program goes.
//
// A run that is still on leaves one last comment line after the records, in the form of the
// head's lines, with the run's elapsed time in the log's picture and the date and time the
// session ended:
//
//     # Ended while running: 0012.34 at 2026-12-13 14:03:12
//
// The records above it are not changed; a stopped watch adds no line.
namespace SessionEnd {

// The comment line, CR LF ended, for a run `elapsed` long (in the log's picture) at `at`.
std::string runningLine(const std::string& elapsed, const LocalDateTime& at);

// Finishes the journal of `controls`, if it has one (see Journal::finish), with the comment
// line while a run is on; `form` gives the run's elapsed time.
void finish(const JournalingControls& controls, const Form1& form,
            const LocalDateTime& at = LocalDateTime::now());

}  // namespace SessionEnd

}  // namespace tavimor
