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

// How a box counts a CR LF line end: as the two characters it is (an EDIT control), or as
// the one break it shows (a box that holds lines as blocks, as Qt's do).
enum class CrLf { TwoCharacters, OneBreak };

// Where the newest record of a log begins: the number of line-end characters (CR, LF, a CR LF
// counted as `crLf` says) before the log's first character of another kind; all of them when
// it holds nothing else. The log's insertion point goes there, so that a screen reader's
// current line is the record.
std::size_t newestLineStart(const SharedText& log, CrLf crLf = CrLf::TwoCharacters);

}  // namespace NewRecord

}  // namespace tavimor
