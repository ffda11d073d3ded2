#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tavimor {

class Journal;
struct LocalDateTime;

// The journal's folder: the names the program gives its session files, the pruning of old
// sessions, which folder the user may open, and the order in which a record's lines go into a
// session's file. Only names of the program's own pattern, "tavimor-YYYYMMDD-HHMMSS.log" (with
// "-N" before ".log" when several sessions start in one second), are ever made or removed.
namespace JournalFolder {

// The name of a session's file; `attempt` 1 gives the plain name, 2 and on add "-2"...
std::string fileName(const LocalDateTime& sessionStart, int attempt);

// Whether a name is one that fileName() makes.
bool isJournalName(std::string_view name);

// Removes the oldest session files until at most `keep` are left; other files stay.
// Best effort: a file that cannot be removed is left.
void prune(const std::string& folder, std::size_t keep);

// The folder of a journal that keeps records, for the user to open; empty for none.
std::string openableFolder(const Journal* journal);

// A piece of the log (its lines newest first) as lines in the order made, as the file holds
// them: CR LF ended, oldest first.
std::string timeOrdered(std::string_view piece);

}  // namespace JournalFolder

}  // namespace tavimor
