#pragma once

#include <string>
#include <string_view>

namespace tavimor {

// What the program says when its journal cannot keep the records, the same on every window: one
// problem line on standard error (see problemLine, which puts the program's name in front), and a
// notice inside the window (a heading and a hint, the cause as its tooltip) that takes neither the
// focus nor the keys, announced once to screen readers. When the records are kept again, one more
// line on standard error, and the notice says so for a few seconds. `cause` is the journal's own
// report (see Journal::ProblemReport).
namespace JournalProblem {

// "<cause>; records are not kept on disk": the problem line's cause.
std::string line(std::string_view cause);

// The notice's heading.
std::string heading();

// The notice's second line: what becomes of the records meanwhile.
std::string hint();

// The notice's text and its announcement: the heading and the hint, on two lines.
std::string notice();

// "records are kept on disk again": the problem line's cause.
std::string keptAgainLine();

// The notice's text once the records are kept again.
std::string keptAgain();

// How long the notice shows keptAgain() before it goes, in milliseconds.
inline constexpr int kKeptAgainShownMs = 8000;

}  // namespace JournalProblem

}  // namespace tavimor
