/*
 * Finds an earlier session's open run to offer. It lists the journal folder, keeps journal names,
 * sorts them newest first by start stamp and number, then reads them in turn. Its own journal,
 * still-locked sessions, empty files and sessions that recorded nothing are skipped. The first
 * other journal decides: it gives an offer only when it ends with a run on. A listing or read
 * error gives none.
 */
#include "journal/RunOffer.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>
#include <vector>

#include "journal/JournalFileSystem.h"
#include "journal/JournalFolder.h"
#include "journal/SessionLock.h"

namespace tavimor {

namespace {

// "tavimor-YYYYMMDD-HHMMSS[-N].log": the start stamp and the number (1 for none), which order
// the sessions as they began.
std::pair<std::string, int> orderOf(const std::string& name) {
    constexpr std::size_t kStamp = 8;  // after "tavimor-"
    constexpr std::size_t kStampLength = 15;
    std::string stamp = name.substr(kStamp, kStampLength);
    int number = 1;
    const std::size_t rest = kStamp + kStampLength;
    // A name without a number counts as 1, and pairs compare by stamp first, so "-140300.log"
    // orders before "-140300-2.log". The cap of 1000000 keeps long digit runs from overflowing.
    if (name.size() > rest && name[rest] == '-') {
        number = 0;
        for (std::size_t i = rest + 1; i < name.size() && name[i] >= '0' && name[i] <= '9'; ++i) {
            number = std::min(number * 10 + (name[i] - '0'), 1000000);
        }
    }
    return {std::move(stamp), number};
}

}  // namespace

std::optional<std::string> RunOffer::readCapped(const std::string& path, std::size_t limit) {
    const std::filesystem::path name(
        std::u8string(reinterpret_cast<const char8_t*>(path.data()), path.size()));
    std::ifstream file(name, std::ios::binary);
    if (!file) return std::nullopt;
    // Asking for one byte past the limit lets a file longer than the limit show up as limit + 1
    // bytes.
    std::string bytes(limit + 1, '\0');
    file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Reaching the end of the file early sets eof and fail, not bad; only a read error gives none.
    if (file.bad()) return std::nullopt;
    bytes.resize(static_cast<std::size_t>(file.gcount()));
    return bytes;
}

std::optional<RunOffer::Offer> RunOffer::find(const std::string& folder,
                                              const std::string& ownJournal) {
    std::error_code error;
    std::vector<std::string> names = JournalFileSystem::list(folder, error);
    if (error) return std::nullopt;
    std::erase_if(names, [](const std::string& n) { return !JournalFolder::isJournalName(n); });
    // Descending by (stamp, number), so the newest session comes first.
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return orderOf(a) > orderOf(b); });
    for (const std::string& name : names) {
        const std::string path = JournalFileSystem::join(folder, name);
        if (path == ownJournal) continue;
        if (SessionLock::heldElsewhere(SessionLock::pathFor(path))) continue;  // still open
        const std::optional<std::string> bytes = readCapped(path, JournalReader::kMaxBytes);
        // An unreadable journal ends the search instead of falling back to an older one.
        if (!bytes) return std::nullopt;
        if (bytes->empty()) continue;  // made, and ended before its head was written
        JournalReader::Result read = JournalReader::read(*bytes);
        // NotAJournal and TooLarge are never skipped here, whatever `recorded` says, so they reach
        // the check below and end the search with no offer.
        if (read.verdict != JournalReader::Verdict::NotAJournal &&
            read.verdict != JournalReader::Verdict::TooLarge && !read.recorded) {
            continue;  // a session that recorded nothing
        }
        if (read.verdict != JournalReader::Verdict::RunOn) return std::nullopt;
        return Offer{path, name, std::move(read.run)};
    }
    return std::nullopt;
}

}  // namespace tavimor
