#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace tavimor {

class Journal;
struct LocalDateTime;

// The journal's folder: the names the program gives its session files, the pruning of old
// sessions, which folder the user may open, the order in which a record's lines go into a
// session's file, and the putting right of rewrites that a crash cut short. Only names of the
// program's own pattern, "tavimor-YYYYMMDD-HHMMSS.log" (with "-N" before ".log" when several
// sessions start in one second), those names with ".new" after them (a rewrite's temporary
// file) and with ".lock" after them (the session's SessionLock) are ever made, renamed or
// removed.
namespace JournalFolder {

// The name of a session's file; `attempt` 1 gives the plain name, 2 and on add "-2"...
std::string fileName(const LocalDateTime& sessionStart, int attempt);

// Whether a name is one that fileName() makes.
bool isJournalName(std::string_view name);

// Removes the oldest session files until at most `keep` are left, and the lock files of
// sessions whose file is gone and whose program no longer runs; other files stay. Best
// effort: a file that cannot be removed is left.
void prune(const std::string& folder, std::size_t keep);

// The folder of a journal that keeps records, for the user to open; empty for none.
std::string openableFolder(const Journal* journal);

// A piece of the log (its lines newest first) as lines in the order made, as the file holds
// them: CR LF ended, oldest first.
std::string timeOrdered(std::string_view piece);

// Whether the program that wrote the file at a path is gone, so that what it left half done
// may be put right.
using WriterGone = std::function<bool(const std::string& path)>;

// Puts right what a rewrite cut short by a crash or a power cut left: each "<journal>.new"
// whose writer is gone becomes the journal where "<journal>" is missing (its folder entry made
// durable), and is removed where "<journal>" is there, which the rewrite had not replaced yet.
// A writer still at work would only try its rewrite once more. Best effort.
void finishRewrites(const std::string& folder, const WriterGone& writerGone);

// Whether the writer of a journal's temporary file is gone: its session's lock is free and
// its lock file there (a session holds its lock while its program runs), or, where no lock
// file is there, the temporary file was last written before `sessionStart` (local time).
WriterGone writerGone(const LocalDateTime& sessionStart);

}  // namespace JournalFolder

}  // namespace tavimor
