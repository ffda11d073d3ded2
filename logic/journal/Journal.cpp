/*
 * Keeps the session's journal file. The constructor makes the file, starts the FileSyncer thread
 * and writes the head. append adds each record to text_ and to the file under mutex_, notes it in
 * made_, and asks the thread for a sync. On that thread, work() syncs, or calls remake() to
 * rewrite the file whole, and moves durable_ forward. made_ and state_ tell what is pending.
 * finish() stops the thread, closes the file, and removes the file if nothing was recorded.
 */
#include "journal/Journal.h"

#include <system_error>
#include <utility>

#include "core/SharedText.h"
#include "journal/FileSyncer.h"
#include "journal/JournalFiles.h"
#include "journal/JournalFolder.h"
#include "journal/JournalWords.h"
#include "journal/RetryTimer.h"
#include "text/Catalogue.h"
#include "time/SystemWallClock.h"

namespace tavimor {

namespace {

// Each attempt number gives fileName a different name. Only a taken name goes on to the next
// attempt.
constexpr int kNameAttempts = 100;

// Built once, on first use, and shared by every journal made without a clock seam.
const WallClock& systemClock() {
    static const SystemWallClock clock;
    return clock;
}

}  // namespace

Journal::Journal(std::string folder, const LocalDateTime& sessionStart, ProblemReport report)
    : Journal(std::move(folder), sessionStart, std::move(report), Seams{}) {}

Journal::Journal(std::string folder, const LocalDateTime& sessionStart, ProblemReport report,
                 Seams seams)
    : folder_(std::move(folder)),
      files_(seams.files != nullptr ? *seams.files : JournalFiles::system()),
      clock_(seams.clock != nullptr ? *seams.clock : systemClock()),
      timer_(seams.timer != nullptr ? *seams.timer : RetryTimer::system()),
      reporter_(std::move(report)) {
    // The thread must exist before writeHead, which requests a run. If either step fails, stage_
    // stays Off, so append and logReplaced do nothing.
    if (makeFile(sessionStart) && startThread(seams.retry)) writeHead(sessionStart);
}

Journal::~Journal() { finish(); }

bool Journal::makeFile(const LocalDateTime& sessionStart) {
    if (folder_.empty()) {
        reporter_.cannotStart(i18n("no folder for the journal could be named"));
        return false;
    }
    if (const std::error_code error = JournalFileSystem::makeFolder(folder_)) {
        reporter_.cannotStart(i18n("cannot make the journal folder %1", {folder_}), error);
        return false;
    }
    JournalFolder::finishRewrites(folder_, JournalFolder::writerGone(sessionStart));
    // Keeps kSessionsKept - 1 old sessions, 99, so with this session's file the folder holds 100.
    JournalFolder::prune(folder_, kSessionsKept - 1);

    std::error_code error;
    for (int attempt = 1; attempt <= kNameAttempts; ++attempt) {
        const std::string path =
            JournalFileSystem::join(folder_, JournalFolder::fileName(sessionStart, attempt));
        file_ = files_.createNew(path, error);
        if (file_ != JournalFileSystem::kNoFile) {
            path_ = path;
            // Held while the program runs: a later session offers no run of this one meanwhile.
            lock_ = SessionLock::take(SessionLock::pathFor(path_));
            // Made, but its folder entry may not survive a power cut: the file is written again
            // whole, whose rename and folder sync put it on the disk before any record counts
            // as there.
            if (error) state_ = FileState::InDoubt;
            break;
        }
        // Any other error ends the loop with no file, and it is reported below.
        if (error != std::errc::file_exists) break;
    }
    if (file_ == JournalFileSystem::kNoFile) {
        reporter_.cannotStart(i18n("cannot make a journal file in %1", {folder_}), error);
        return false;
    }
    reporter_.setFile(path_);
    return true;
}

bool Journal::startThread(std::chrono::milliseconds retry) {
    try {
        // The constructor starts the thread, and a std::thread that cannot start throws
        // system_error. The file just made is then closed and removed, so no empty journal is
        // left.
        syncer_ = std::make_unique<FileSyncer>([this] { return work(); }, retry, timer_);
        return true;
    } catch (const std::system_error& startError) {
        files_.close(file_);
        file_ = JournalFileSystem::kNoFile;
        (void)files_.remove(path_);
        path_.clear();
        reporter_.cannotStart(i18n("cannot start the journal's thread"), startError.code());
        return false;
    }
}

void Journal::writeHead(const LocalDateTime& sessionStart) {
    using namespace JournalWords;
    const std::string head = std::string(kTitle)
                                 .append(kLineBreak)
                                 .append(kDatePrefix)
                                 .append(sessionStart.isoDate())
                                 .append(kLineBreak)
                                 .append(kStartedPrefix)
                                 .append(sessionStart.isoTime())
                                 .append(kLineBreak);
    // The head goes through the locked append, not the public one. It adds no Made entry and sets
    // no firstRecord_, so a session with only a head counts as having recorded nothing.
    append(std::unique_lock<std::mutex>(mutex_), head);
    stage_ = Stage::On;
    syncer_->request();
}

void Journal::finish(std::string_view lastLine) {
    if (stage_ == Stage::Finished) return;
    const bool wasOn = stage_ == Stage::On;
    // Set first, so records and any later call are turned away from here on.
    stage_ = Stage::Finished;
    std::unique_lock<std::mutex> lock(mutex_);
    const bool recorded = firstRecord_.has_value();
    if (wasOn && recorded && !lastLine.empty()) {
        append(std::move(lock), lastLine);
    } else {
        lock.unlock();
    }
    // Destroying the syncer asks for one last run and joins the thread. Pending work gets its
    // final try before the file is closed below, and no run can meet a closed file.
    syncer_.reset();  // the last try
    closeFile();
    if (!recorded && !path_.empty()) (void)files_.remove(path_);
    lock_.releaseAndRemove();
}

void Journal::closeFile() {
    bool vanished = false;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        files_.close(file_);
        file_ = JournalFileSystem::kNoFile;
        // A file deleted while open may keep its name until it is closed (as under Wine),
        // unnoticed until now: made again, once.
        vanished =
            firstRecord_ && state_ == FileState::Sound && !path_.empty() && !files_.exists(path_);
        // Lost makes remake() write the file again whole. With the thread gone, the new handle is
        // closed at once.
        if (vanished) state_ = FileState::Lost;
    }
    if (vanished && remake()) {
        const std::lock_guard<std::mutex> lock(mutex_);
        files_.close(file_);
        file_ = JournalFileSystem::kNoFile;
    }
}

void Journal::logReplaced(const SharedText& before, const SharedText& after) {
    if (stage_ != Stage::On) return;
    const std::optional<std::string_view> piece = after.pieceInFrontOf(before);
    // Only a new text that is the old one with a piece in front is a record. Any other replacement
    // adds nothing.
    if (!piece) return;
    append(JournalFolder::timeOrdered(*piece));
}

void Journal::append(std::string_view lines) {
    if (stage_ != Stage::On || lines.empty()) return;
    const TimeOfDay now = clock_.now();
    std::unique_lock<std::mutex> lock(mutex_);
    // end marks where this record's lines end in text_. For example, with 100 bytes in text_ and a
    // 32-byte record, end is 132, and the record stays pending until durable_ reaches 132.
    made_.push_back({text_.size() + lines.size(), now});
    if (!firstRecord_) firstRecord_ = now;
    append(std::move(lock), lines);
    syncer_->request();
}

void Journal::append(std::unique_lock<std::mutex> lock, std::string_view bytes) {
    text_ += bytes;
    // A file in doubt is never written again: the rewrite brings these bytes too.
    if (state_ != FileState::Sound) return;
    const std::error_code error = files_.append(file_, bytes);
    if (!error) return;
    // From here on the file is not written again until remake() puts it right. The lock goes to
    // the reporter, which lets it go to report.
    state_ = FileState::InDoubt;
    reporter_.failed(std::move(lock), error);
}

void Journal::flush() {
    if (syncer_) syncer_->flush();
}

bool Journal::pending() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return pendingLocked();
}

// A Sound file is never pending: a sync under way does not count. An InDoubt file is pending while
// any record past durable_ remains. A Lost file is pending once any record exists, since none of
// it is on the disk.
bool Journal::pendingLocked() const {
    switch (state_) {
        case FileState::Sound:
            return false;
        case FileState::InDoubt:
            return !made_.empty();
        case FileState::Lost:
            return firstRecord_.has_value();
    }
    return false;
}

std::optional<TimeOfDay> Journal::pendingSince() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (!pendingLocked()) return std::nullopt;
    // After a loss, nothing of the file is on the disk, so the oldest pending record is the
    // session's first.
    return state_ == FileState::Lost ? *firstRecord_ : made_.front().at;
}

// Loops because records can come while a sync runs. It returns false once durable_ matches text_.
// It returns true after a failed sync or remake, so the syncer tries again after its interval.
bool Journal::work() {
    for (;;) {
        std::unique_lock<std::mutex> lock(mutex_);
        if (state_ != FileState::Sound) {
            lock.unlock();
            if (!remake()) return true;
            continue;
        }
        // The size is read under the lock. Bytes appended during the sync go past it and are
        // synced on the next pass.
        const std::size_t size = text_.size();
        if (durable_ == size) return false;
        const JournalFileSystem::Handle file = file_;
        lock.unlock();

        // The file is this thread's to close: it stays open while synced without the lock.
        const std::error_code error = files_.sync(file);
        const bool here = !error && files_.isAt(file, path_);
        lock.lock();
        if (error) {
            state_ = FileState::InDoubt;
            reporter_.failed(std::move(lock), error);
            return true;
        }
        if (!here) {
            // Removed or renamed by another program: what it held is not on the disk here.
            state_ = FileState::Lost;
            continue;
        }
        becameDurable(size);
        recoveredIfDone(std::move(lock));
    }
}

bool Journal::remake() {
    std::string whole;
    JournalFileSystem::Handle old = JournalFileSystem::kNoFile;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        whole = text_;
        // The swap leaves file_ without a handle while the rewrite runs without the lock.
        std::swap(old, file_);
    }
    // The old file is in doubt and never written again; on Windows it must be closed before
    // another file can take its name. Gone from its name, it took its records with it.
    files_.close(old);
    if (!files_.exists(path_)) {
        const std::lock_guard<std::mutex> lock(mutex_);
        state_ = FileState::Lost;
    }
    std::error_code error;
    const JournalFileSystem::Handle fresh = files_.replaceWith(path_, whole, error);
    std::unique_lock<std::mutex> lock(mutex_);
    // On failure the state stays InDoubt or Lost, so the records stay pending for the next try.
    if (fresh == JournalFileSystem::kNoFile) {
        reporter_.failed(std::move(lock), error);
        return false;
    }
    file_ = fresh;
    state_ = FileState::Sound;
    becameDurable(whole.size());
    // What was recorded during the rewrite follows in one write, as on the press path.
    if (text_.size() > whole.size()) {
        // For example, with whole at 500 bytes and text_ at 532, the 32 bytes appended here are
        // not yet durable. work() syncs them on its next pass.
        error = files_.append(file_, std::string_view(text_).substr(whole.size()));
        if (error) {
            state_ = FileState::InDoubt;
            reporter_.failed(std::move(lock), error);
            return false;
        }
    }
    recoveredIfDone(std::move(lock));
    return true;
}

void Journal::becameDurable(std::size_t size) {
    durable_ = size;
    while (!made_.empty() && made_.front().end <= durable_) made_.pop_front();
}

void Journal::recoveredIfDone(std::unique_lock<std::mutex> lock) {
    // The reporter is told only when the file is sound and every byte of text_ is on the disk.
    if (state_ == FileState::Sound && durable_ == text_.size())
        reporter_.recovered(std::move(lock));
}

}  // namespace tavimor
