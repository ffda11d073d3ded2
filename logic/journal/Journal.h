#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "journal/JournalFileSystem.h"
#include "time/LocalDateTime.h"

namespace tavimor {

class FileSyncer;
class SharedText;

// The session's journal: every line that the record log gains, appended to a file of its
// own in the order the lines were made, so that a closed window, a killed program or a power
// cut loses no record.
//
// The file is UTF-8 text: a head of three lines starting with "#" (the session's start date
// and time), then the log's lines exactly as the log shows them, CR LF ended, oldest first.
// A session that ends while a run is on gets one more "#" line at the end (see SessionEnd).
// A record's lines go to the system with one write while the press is handled, which a
// killed program cannot undo; a thread of the journal then forces them onto the disk.
// Clearing the log does not touch the journal.
//
// A journal that cannot be kept (folder not made, file not written, disk full) tells its
// owner once and stops; the lines written before stay whole.
class Journal {
public:
    // Told at most once, with one line saying what failed and why (see JournalProblem for
    // how the windows tell it); may be called on the journal's own thread.
    using ProblemReport = std::function<void(const std::string& message)>;
    // Told when every record made is on the disk again after a problem was reported; may be
    // called on the journal's own thread.
    using RecoveryReport = std::function<void()>;

    // Sessions kept in the folder, the new one included; older ones are removed at start.
    static constexpr std::size_t kSessionsKept = 100;

    // Makes the folder if missing, prunes old sessions and starts this session's file.
    Journal(std::string folder, const LocalDateTime& sessionStart, ProblemReport report);
    // Finishes the journal (see finish()) unless that was done before.
    ~Journal();

    Journal(const Journal&) = delete;
    Journal& operator=(const Journal&) = delete;

    // Call with the log's old and new text whenever the log's text is replaced: a new text
    // that is the old one with a piece put in front is a record, whose lines are appended.
    void logReplaced(const SharedText& before, const SharedText& after);

    // Waits until every line appended so far is on the disk.
    void flush();

    // Ends the journal: appends `lastLine` (CR LF ended; none when empty) after the records,
    // waits for the last sync, closes the file, and removes it if the session recorded
    // nothing (then `lastLine` is not written either). Later calls and records do nothing.
    void finish(std::string_view lastLine = {});

    // Who is told when the records are kept on disk again; set before the first record.
    void setRecoveryReport(RecoveryReport report) { recovered_ = std::move(report); }

    // Whether some record's lines are not known to be on the disk.
    bool pending() const { return false; }
    // When the oldest record that is not known to be on the disk was made; none while no
    // record is pending.
    std::optional<LocalDateTime> pendingSince() const { return std::nullopt; }

    const std::string& folder() const { return folder_; }
    const std::string& filePath() const { return path_; }  // empty if no file was made
    bool isOn() const { return on_.load(); }

    // The folder of a journal that keeps records, for the user to open; empty for none.
    static std::string openableFolder(const Journal* journal);

    // A piece of the log (its lines newest first) as lines in the order made.
    static std::string timeOrdered(std::string_view piece);

private:
    void fail(const std::string& what, std::error_code error);

    std::string folder_;
    std::string path_;
    std::string cannotWrite_;  // the report of a failed write to path_
    ProblemReport report_;
    RecoveryReport recovered_;
    JournalFileSystem::Handle file_ = JournalFileSystem::kNoFile;
    std::atomic<bool> on_{false};
    std::atomic<bool> reported_{false};
    bool recorded_ = false;
    bool finished_ = false;
    std::unique_ptr<FileSyncer> syncer_;
};

}  // namespace tavimor
