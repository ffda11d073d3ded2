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

// Where the newest record of a log begins: the number of line-end characters (CR, LF) before
// the log's first character of another kind; the log's size when it holds nothing else. The
// log's insertion point goes there, so that a screen reader's current line is the record.
std::size_t newestLineStart(const SharedText& log);

}  // namespace NewRecord

}  // namespace tavimor
