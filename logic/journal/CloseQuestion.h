#pragma once

#include <optional>
#include <string>

#include "time/WallClock.h"

namespace tavimor {

class Journal;

// Whether closing the window asks first, and what it asks, the same in both windows.
//
// Only records that are not on the disk make closing ask: the question names the time of the
// oldest of them and offers to save the log elsewhere, to close all the same, or to stay.
// Escape is Cancel. The end of the user's session (logoff, shutdown) and the program's own
// quitting cannot be turned down, so they never ask; the journal then tries once more when it
// is finished.
namespace CloseQuestion {

// How the window is being closed.
enum class Closing {
    ByUser,      // the close box, the system menu, Alt+F4: the user can be asked
    SessionEnd,  // logoff, shutdown, a signal, the session manager: no one to ask
};

// What the user answered.
enum class Answer { SaveAs, CloseAnyway, Cancel };

// The records that are not on the disk: whether there are any, and the time of day the
// oldest was made.
struct Pending {
    bool any = false;
    std::optional<TimeOfDay> since;
};

// What `journal` holds back from the disk now; none for no journal.
Pending pendingOf(const Journal* journal);

// The question to ask before closing, or none when the window closes at once.
std::optional<std::string> question(Closing how, const Pending& pending);

// The question's title and its three answers, translated.
std::string title();
std::string saveAs();       // "Save the log as…": the log's own save, then the window closes
std::string closeAnyway();  // the records that are not on the disk are lost
std::string cancel();       // the window stays open

}  // namespace CloseQuestion

}  // namespace tavimor
