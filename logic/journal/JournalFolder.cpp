/*
 * Makes and parses the journal folder's file names and tidies the folder. fileName and orderOf
 * make and read the "tavimor-<stamp>[-N].log" pattern, and every other function acts only on names
 * orderOf accepts, alone or with ".lock" or ".new" after them. prune removes the oldest sessions
 * and orphaned locks; finishRewrites completes or drops leftover ".new" files once the predicate
 * from writerGone says their writer is gone. Failures of listing, removing and renaming are
 * ignored throughout.
 */
#include "journal/JournalFolder.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <optional>
#include <utility>
#include <vector>

#include "journal/Journal.h"
#include "journal/JournalFileSystem.h"
#include "journal/JournalWords.h"
#include "journal/SessionLock.h"
#include "text/Ascii.h"
#include "time/LocalDateTime.h"
#include "time/WallInstant.h"

namespace tavimor {

namespace {

constexpr std::string_view kPrefix = "tavimor-";
constexpr std::string_view kSuffix = ".log";
constexpr std::string_view kTemporarySuffix = ".new";
constexpr std::string_view kLockSuffix = ".lock";
constexpr std::size_t kStampLength = 15;  // YYYYMMDD-HHMMSS
constexpr std::string_view kLineBreak = JournalWords::kLineBreak;

bool endsWith(std::string_view text, std::string_view end) {
    return text.size() > end.size() && text.substr(text.size() - end.size()) == end;
}

bool allDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), Ascii::isDigit);
}

// The order of a journal name: its time stamp, then its attempt number.
std::optional<std::pair<std::string, long>> orderOf(std::string_view name) {
    // Too short to hold the prefix, a 15-character stamp and the suffix; this check also keeps the
    // substr calls below in range.
    if (name.size() < kPrefix.size() + kStampLength + kSuffix.size()) return std::nullopt;
    if (name.substr(0, kPrefix.size()) != kPrefix) return std::nullopt;
    if (name.substr(name.size() - kSuffix.size()) != kSuffix) return std::nullopt;
    const std::string_view stamp = name.substr(kPrefix.size(), kStampLength);
    // Digits, '-', digits: "20261213-140305" passes; the groups' values are not range-checked.
    if (!allDigits(stamp.substr(0, 8)) || stamp[8] != '-' || !allDigits(stamp.substr(9))) {
        return std::nullopt;
    }
    std::string_view tail = name.substr(kPrefix.size() + kStampLength);
    tail.remove_suffix(kSuffix.size());
    long attempt = 1;
    if (!tail.empty()) {
        const std::string_view digits = tail.substr(1);
        // fileName() gives the first attempt no number: "-1" is someone else's file.
        if (tail[0] != '-' || !allDigits(digits) || digits.size() > 6 || digits[0] == '0' ||
            digits == "1") {
            return std::nullopt;
        }
        attempt = std::stol(std::string(digits));
    }
    return std::make_pair(std::string(stamp), attempt);
}

}  // namespace

std::string JournalFolder::fileName(const LocalDateTime& start, int attempt) {
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", start.year, start.month,
                  start.day, start.hour, start.minute, start.second);
    std::string name = std::string(kPrefix) + stamp;
    // Attempt 1 or less gets no number, matching orderOf's refusal of "-1".
    if (attempt > 1) {
        name += '-';
        name += std::to_string(attempt);
    }
    name += kSuffix;
    return name;
}

bool JournalFolder::isJournalName(std::string_view name) { return orderOf(name).has_value(); }

void JournalFolder::prune(const std::string& folder, std::size_t keep) {
    std::error_code error;
    std::vector<std::pair<std::pair<std::string, long>, std::string>> sessions;
    std::vector<std::string> locks;
    for (std::string& name : JournalFileSystem::list(folder, error)) {
        if (auto order = orderOf(name)) {
            sessions.emplace_back(std::move(*order), std::move(name));
        } else if (endsWith(name, kLockSuffix) &&
                   orderOf(std::string_view(name).substr(0, name.size() - kLockSuffix.size()))) {
            locks.push_back(std::move(name));
        }
    }
    if (sessions.size() > keep) {
        // Pairs compare by (stamp, attempt), and the fixed-width stamp sorts as time, so the
        // oldest sessions come first: with keep 2 and five files the first three are removed.
        std::sort(sessions.begin(), sessions.end());
        const std::size_t excess = sessions.size() - keep;
        for (std::size_t i = 0; i < excess; ++i) {
            (void)JournalFileSystem::remove(JournalFileSystem::join(folder, sessions[i].second));
        }
    }
    // A lock file outlives its journal only where its program was killed between the two.
    for (const std::string& name : locks) {
        const std::string lock = JournalFileSystem::join(folder, name);
        const std::string journal = lock.substr(0, lock.size() - kLockSuffix.size());
        // A lock is removed only when its journal file is gone and no other process holds the
        // lock.
        if (!JournalFileSystem::exists(journal) && !SessionLock::heldElsewhere(lock)) {
            (void)JournalFileSystem::remove(lock);
        }
    }
}

std::string JournalFolder::openableFolder(const Journal* journal) {
    return journal != nullptr && journal->isOn() ? journal->folder() : std::string();
}

// Splits on line breaks, then writes the lines back reversed, each ending with a break:
// "c<br>b<br>a" becomes "a<br>b<br>c<br>". A trailing break yields no empty line, since the loop
// stops once nothing is left.
std::string JournalFolder::timeOrdered(std::string_view piece) {
    const std::size_t size = piece.size();
    std::vector<std::string_view> lines;
    while (!piece.empty()) {
        const std::size_t end = piece.find(kLineBreak);
        if (end == std::string_view::npos) {
            lines.push_back(piece);
            break;
        }
        lines.push_back(piece.substr(0, end));
        piece.remove_prefix(end + kLineBreak.size());
    }
    std::string ordered;
    ordered.reserve(size + 2 * kLineBreak.size());
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
        ordered.append(*line);
        ordered.append(kLineBreak);
    }
    return ordered;
}

void JournalFolder::finishRewrites(const std::string& folder, const WriterGone& writerGone) {
    std::error_code error;
    for (const std::string& name : JournalFileSystem::list(folder, error)) {
        const std::string_view view = name;
        if (view.size() <= kTemporarySuffix.size() ||
            view.substr(view.size() - kTemporarySuffix.size()) != kTemporarySuffix) {
            continue;
        }
        const std::string_view journalName = view.substr(0, view.size() - kTemporarySuffix.size());
        if (!isJournalName(journalName)) continue;
        const std::string temporary = JournalFileSystem::join(folder, name);
        if (!writerGone(temporary)) continue;
        const std::string journal = JournalFileSystem::join(folder, std::string(journalName));
        // The journal is still there, so the rewrite never replaced it: the temporary is dropped
        // and the old journal kept.
        if (JournalFileSystem::exists(journal)) {
            (void)JournalFileSystem::remove(temporary);
            continue;
        }
        const std::error_code renamed = JournalFileSystem::rename(temporary, journal);
        // After a successful rename the folder entry is synced where renames are not durable by
        // themselves; kNoFile passes no open handle.
        if (!renamed && !JournalFileSystem::renameIsDurable()) {
            (void)JournalFileSystem::syncFolder(journal, JournalFileSystem::kNoFile);
        }
    }
}

JournalFolder::WriterGone JournalFolder::writerGone(const LocalDateTime& sessionStart) {
    // Computed once, when the predicate is made; if it is empty, the time test below never reports
    // the writer gone.
    const std::optional<WallInstant> start = WallInstant::fromMachineLocal(sessionStart);
    return [start](const std::string& temporary) {
        const std::string lock =
            SessionLock::pathFor(temporary.substr(0, temporary.size() - kTemporarySuffix.size()));
        if (SessionLock::heldElsewhere(lock)) return false;
        if (JournalFileSystem::exists(lock)) return true;
        const std::optional<std::time_t> written = JournalFileSystem::lastWritten(temporary);
        // Compared in whole seconds: a start of 90500000 microseconds becomes 90 s, so a file last
        // written at second 89 counts as gone and one at second 90 does not.
        return start && written && *written < start->utcMicroseconds / 1000000;
    };
}

}  // namespace tavimor
