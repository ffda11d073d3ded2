#pragma once

#include <optional>
#include <string>

#include "journal/JournalReader.h"

namespace tavimor {

// The run a new session may offer to continue: in the journal folder, the newest session
// that recorded anything and whose program no longer runs (its SessionLock is free), if its
// journal ends with a run still on that was not continued yet. Sessions whose program still
// runs are passed over; a newer session that recorded anything and has no run on (or a file
// that is not a journal this program can read) means there is none. Reads at most a few
// files, each at most JournalReader::kMaxBytes; changes nothing on disk.
namespace RunOffer {

struct Offer {
    std::string journalPath;  // the file it was read from
    std::string journalName;  // its name in the folder
    JournalReader::OpenRun run;
};

// `ownJournal`: the path of this session's journal, never offered (empty for none).
std::optional<Offer> find(const std::string& folder, const std::string& ownJournal);

// The bytes of a file, at most `limit` + 1 of them; none where it cannot be read.
std::optional<std::string> readCapped(const std::string& path, std::size_t limit);

}  // namespace RunOffer

}  // namespace tavimor
