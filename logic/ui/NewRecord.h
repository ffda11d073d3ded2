#pragma once

#include <string>

#include "core/SharedText.h"

namespace tavimor {

// The record a change of the log has just made, for the windows to announce to assistive
// tools. A record is put in front of the log as one piece (the STOPP line with an empty line
// before it); the record is the piece's first line that is not empty, without its line end.
// Any other change (the log emptied, replaced whole, or a piece of blank lines) made no
// record: the text is empty.
namespace NewRecord {

std::string between(const SharedText& before, const SharedText& after);

}  // namespace NewRecord

}  // namespace tavimor
