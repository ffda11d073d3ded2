#pragma once

#include <string>
#include <string_view>

namespace tavimor {

// What the program says when its journal cannot be kept, the same on every window: one line on
// standard error, and a message box with a heading above the cause. `cause` is the journal's
// own report (see Journal::ProblemReport).
namespace JournalProblem {

// "tavimor: <cause>; records are not kept on disk", without a line end.
std::string line(std::string_view cause);

// The message box's heading.
std::string heading();

}  // namespace JournalProblem

}  // namespace tavimor
