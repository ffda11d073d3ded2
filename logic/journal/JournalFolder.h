#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tavimor {

struct LocalDateTime;

// The journal's folder: the names the program gives its session files, and the pruning of
// old sessions. Only names of the program's own pattern, "tavimor-YYYYMMDD-HHMMSS.log" (with
// "-N" before ".log" when several sessions start in one second), are ever made or removed.
namespace JournalFolder {

// The name of a session's file; `attempt` 1 gives the plain name, 2 and on add "-2"...
std::string fileName(const LocalDateTime& sessionStart, int attempt);

// Whether a name is one that fileName() makes.
bool isJournalName(std::string_view name);

// Removes the oldest session files until at most `keep` are left; other files stay.
// Best effort: a file that cannot be removed is left.
void prune(const std::string& folder, std::size_t keep);

}  // namespace JournalFolder

}  // namespace tavimor
