#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <ctime>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "journal/JournalFileSystem.h"
#include "time/LocalDateTime.h"

namespace tavimor {

class FileSyncer;
class JournalFiles;
class SharedText;

// The session's journal: every line that the record log gains, appended to a file of its
// own in the order the lines were made, so that a closed window, a killed program or a power
// cut loses no record.
//
// The file is UTF-8 text: a head of three lines starting with "#" (the session's start date
// and time), then the log's lines exactly as the log shows them, CR LF ended, oldest first.
// A session that ends while a run is on gets one more "#" line at the end (see SessionEnd).
// A record's lines go to the system with one write while the press is handled, which a
// killed program cannot undo; the journal's own thread then forces them onto the disk.
// Clearing the log does not touch the journal.
//
// A record is kept in memory until it is known to be on the disk, and a failed write or sync
// (disk full, I/O error) never drops it: the record is pending, the owner is told once, and
// the journal tries again at the next record, every few seconds on its own thread while
// anything is pending (never while nothing is), and once more when it is finished. As the
// state of the file is unknown after a failure, the journal then writes the whole session
// again (head and every record, in order, each once) under a temporary name, forces it onto
// the disk and puts it in place of the old file in one step: a reader sees the old file or
// the new one, whole. A file removed or renamed by another program is noticed at the next
// record's sync and made again the same way. A short write is taken back whole (see
// JournalFileSystem::append); whatever part of it stays is gone after the rewrite. Where a
// file deleted while open keeps its name until it is closed (Wine), the deletion is seen at
// the end, when the file is closed, and the file made again then.
//
// Memory: the whole session's text is kept for that rewrite, about 32 bytes a record line
// (a stop's empty line 2 more), up to twice that while the buffer grows, plus 16 bytes a
// record while it is not known to be on the disk; a rewrite copies the text once more while
// it runs. Eight hours of a record a second come to about 1 MB.
//
// A journal whose file cannot be made (no folder, folder not made, no file name free) tells
// its owner once and stays off.
class Journal {
public:
    // Told when records stop being kept on disk, with one line saying what failed and why
    // (see JournalProblem for how the windows tell it): once, and once more after each
    // recovery that a new failure ends. May be called on the journal's own thread.
    using ProblemReport = std::function<void(const std::string& message)>;
    // Told when every record made is on the disk again after a problem was reported; may be
    // called on the journal's own thread.
    using RecoveryReport = std::function<void()>;

    // Sessions kept in the folder, the new one included; older ones are removed at start.
    static constexpr std::size_t kSessionsKept = 100;
    // How long the journal waits between tries while records are pending.
    static constexpr std::chrono::milliseconds kRetryInterval{3000};

    // Makes the folder if missing, prunes old sessions and starts this session's file, which
    // `files` (the real file system unless a test fails it) makes and writes.
    Journal(std::string folder, const LocalDateTime& sessionStart, ProblemReport report);
    Journal(std::string folder, const LocalDateTime& sessionStart, ProblemReport report,
            JournalFiles& files, std::chrono::milliseconds retry = kRetryInterval);
    // Finishes the journal (see finish()) unless that was done before.
    ~Journal();

    Journal(const Journal&) = delete;
    Journal& operator=(const Journal&) = delete;

    // Call with the log's old and new text whenever the log's text is replaced: a new text
    // that is the old one with a piece put in front is a record, whose lines are appended.
    void logReplaced(const SharedText& before, const SharedText& after);
    // Appends a record's lines, CR LF ended, in the order made (also "#" lines kept with it),
    // as one record.
    void append(std::string_view lines);

    // Tries now to have every line appended so far on the disk, and waits for that try.
    void flush();

    // Ends the journal: appends `lastLine` (CR LF ended; none when empty) after the records,
    // tries once more to put whatever is pending on the disk, waits for that, closes the
    // file, and removes it if the session recorded nothing (then `lastLine` is not written
    // either). Later calls and records do nothing.
    void finish(std::string_view lastLine = {});

    // Who is told when the records are kept on disk again; set before the first record.
    void setRecoveryReport(RecoveryReport report) { recovered_ = std::move(report); }

    // Whether some record's lines are not known to be on the disk because a write, a sync or
    // the file itself failed. (A record whose sync is merely under way is not pending: its
    // lines are with the system, and finish() waits for that sync.)
    bool pending() const;
    // When the oldest record that is not known to be on the disk was made; none while no
    // record is pending. After a file was removed, that is the session's first record.
    std::optional<LocalDateTime> pendingSince() const;

    const std::string& folder() const { return folder_; }
    const std::string& filePath() const { return path_; }  // empty if no file was made
    // Whether the journal takes records: from a file made until finish().
    bool isOn() const { return on_.load(); }

    // The folder of a journal that keeps records, for the user to open; empty for none.
    static std::string openableFolder(const Journal* journal);

    // A piece of the log (its lines newest first) as lines in the order made.
    static std::string timeOrdered(std::string_view piece);

private:
    // A record not yet known to be on the disk: where its lines end in text_, when made.
    struct Made {
        std::size_t end;
        std::time_t at;
    };

    void fail(const std::string& what, std::error_code error);
    bool work();  // on the journal's thread: whether work is left for a later try
    bool recover();
    bool pendingLocked() const;
    void becameDurable(std::size_t size);
    void tellProblem(std::error_code error);
    void tellRecoveredIfDone();

    std::string folder_;
    std::string path_;
    std::string cannotWrite_;  // the report of a failed write to path_
    ProblemReport report_;
    RecoveryReport recovered_;
    JournalFiles& files_;
    std::atomic<bool> on_{false};
    bool finished_ = false;

    // Shared with the journal's thread.
    mutable std::mutex mutex_;
    JournalFileSystem::Handle file_ = JournalFileSystem::kNoFile;
    std::string text_;         // the whole journal as it should be on the disk
    std::size_t durable_ = 0;  // the part of text_ known to be on the disk
    std::deque<Made> made_;    // records past durable_, oldest first
    std::time_t firstRecord_ = 0;
    bool recorded_ = false;
    bool troubled_ = false;     // the file is in doubt: only a rewrite puts it right
    bool lostAll_ = false;      // the file was removed: nothing of it counts as on the disk
    bool problemTold_ = false;  // a problem was reported and no recovery since

    std::unique_ptr<FileSyncer> syncer_;
};

}  // namespace tavimor
