#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "journal/JournalFileSystem.h"
#include "journal/JournalReporter.h"
#include "journal/SessionLock.h"
#include "time/LocalDateTime.h"
#include "time/WallClock.h"

namespace tavimor {

class FileSyncer;
class JournalFiles;
class RetryTimer;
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
// (a stop's empty line 2 more), up to twice that while the buffer grows, plus 24 bytes a
// record while it is not known to be on the disk; a rewrite copies the text once more while
// it runs. Eight hours of a record a second come to about 1 MB.
//
// While the journal is on, its session holds the lock of its file (SessionLock), which tells
// a later session that this one's program still runs; finish() lets it go and removes it.
//
// A journal whose file cannot be made (no folder, folder not made, no file name free) tells
// its owner once and stays off.
//
// Threads: the journal is made, fed, flushed and finished on its owner's thread (the
// window's). The file belongs to the journal's own thread (see FileSyncer) while that runs:
// only it syncs the file, closes it and puts a new one in its place, so that a sync made
// without the lock never meets a closed file. The owner's thread only appends a record's
// lines to it, under the journal's lock, and closes it in finish() once the journal's thread
// has ended. The file's handle and state, the text and the records not yet on the disk are
// shared under that lock. The reports may come on either thread.
class Journal {
public:
    using ProblemReport = JournalReporter::ProblemReport;
    using RecoveryReport = JournalReporter::RecoveryReport;

    // Sessions kept in the folder, the new one included; older ones are removed at start.
    static constexpr std::size_t kSessionsKept = 100;
    // How long the journal waits between tries while records are pending.
    static constexpr std::chrono::milliseconds kRetryInterval{3000};

    // What the journal works through: the real file system, wall clock and timer unless a
    // test gives its own.
    struct Seams {
        JournalFiles* files = nullptr;     // JournalFiles::system() when none
        const WallClock* clock = nullptr;  // the system's wall clock when none
        RetryTimer* timer = nullptr;       // RetryTimer::system() when none
        std::chrono::milliseconds retry = kRetryInterval;
    };

    // What is known of the journal's file on the disk.
    enum class FileState {
        Sound,    // it holds every byte written to it; a sync puts them on the disk
        InDoubt,  // a write or a sync failed: only writing it anew, whole, puts it right
        Lost,     // removed or renamed by another program: nothing of it is on the disk here
    };

    // Makes the folder if missing, prunes old sessions and starts this session's file; the
    // problem `report` is told if that fails.
    Journal(std::string folder, const LocalDateTime& sessionStart, ProblemReport report);
    Journal(std::string folder, const LocalDateTime& sessionStart, ProblemReport report,
            Seams seams);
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
    void setRecoveryReport(RecoveryReport report) {
        reporter_.setRecoveryReport(std::move(report));
    }

    // Whether some record's lines are not known to be on the disk because a write, a sync or
    // the file itself failed. (A record whose sync is merely under way is not pending: its
    // lines are with the system, and finish() waits for that sync.)
    bool pending() const;
    // The time of day the oldest record that is not known to be on the disk was made; none
    // while no record is pending. After a file was lost, that is the session's first record.
    std::optional<TimeOfDay> pendingSince() const;

    const std::string& folder() const { return folder_; }
    const std::string& filePath() const { return path_; }  // empty if no file was made
    // Whether the journal takes records: from a file made until finish().
    bool isOn() const { return stage_ == Stage::On; }

private:
    // Where the journal is in its life; the owner's thread's alone.
    enum class Stage {
        Off,       // no file could be made: it takes nothing
        On,        // its file is made and it takes records
        Finished,  // finish() was called
    };

    // A record not yet known to be on the disk: where its lines end in text_, when made.
    struct Made {
        std::size_t end;
        TimeOfDay at;
    };

    // The steps of starting: each false when the journal cannot start (and has told so).
    bool makeFile(const LocalDateTime& sessionStart);
    bool startThread(std::chrono::milliseconds retry);
    void writeHead(const LocalDateTime& sessionStart);

    // Appends `bytes` to text_ and, while the file is sound, to the file; under the lock,
    // which it lets go of to report a failure.
    void append(std::unique_lock<std::mutex> lock, std::string_view bytes);
    bool work();  // on the journal's thread: whether work is left for a later try
    bool remake();
    bool pendingLocked() const;
    void becameDurable(std::size_t size);
    void recoveredIfDone(std::unique_lock<std::mutex> lock);
    void closeFile();

    std::string folder_;
    std::string path_;
    JournalFiles& files_;
    const WallClock& clock_;
    RetryTimer& timer_;
    Stage stage_ = Stage::Off;
    SessionLock lock_;  // "<file>.lock", held from the file's making until finish()

    // Shared with the journal's thread, under mutex_.
    mutable std::mutex mutex_;
    JournalReporter reporter_;
    JournalFileSystem::Handle file_ = JournalFileSystem::kNoFile;
    FileState state_ = FileState::Sound;
    std::string text_;                      // the whole journal as it should be on the disk
    std::size_t durable_ = 0;               // the part of text_ known to be on the disk
    std::deque<Made> made_;                 // records past durable_, oldest first
    std::optional<TimeOfDay> firstRecord_;  // when the session's first record was made

    std::unique_ptr<FileSyncer> syncer_;
};

}  // namespace tavimor
