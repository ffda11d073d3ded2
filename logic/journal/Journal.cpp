#include "journal/Journal.h"

#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "core/SharedText.h"
#include "journal/FileSyncer.h"
#include "journal/JournalFiles.h"
#include "journal/JournalFolder.h"
#include "text/Catalogue.h"
#include "time/LocalDateTime.h"

namespace tavimor {

namespace {

constexpr std::string_view kLineBreak = "\r\n";
constexpr int kNameAttempts = 100;

}  // namespace

Journal::Journal(std::string folder, const LocalDateTime& sessionStart, ProblemReport report)
    : Journal(std::move(folder), sessionStart, std::move(report), JournalFiles::system()) {}

Journal::Journal(std::string folder, const LocalDateTime& sessionStart, ProblemReport report,
                 JournalFiles& files, std::chrono::milliseconds retry)
    : folder_(std::move(folder)), report_(std::move(report)), files_(files) {
    if (folder_.empty()) {
        fail(i18n("no folder for the journal could be named"), {});
        return;
    }
    if (const std::error_code error = JournalFileSystem::makeFolder(folder_)) {
        fail(i18n("cannot make the journal folder %1", {folder_}), error);
        return;
    }
    JournalFolder::finishRewrites(folder_, JournalFolder::untouchedSince(sessionStart));
    JournalFolder::prune(folder_, kSessionsKept - 1);

    std::error_code error;
    for (int attempt = 1; attempt <= kNameAttempts; ++attempt) {
        const std::string path =
            JournalFileSystem::join(folder_, JournalFolder::fileName(sessionStart, attempt));
        file_ = files_.createNew(path, error);
        if (file_ != JournalFileSystem::kNoFile) {
            path_ = path;
            break;
        }
        if (error != std::errc::file_exists) break;
    }
    if (file_ == JournalFileSystem::kNoFile) {
        fail(i18n("cannot make a journal file in %1", {folder_}), error);
        return;
    }

    const std::error_code entryError = error;  // createNew's folder sync failed
    // Named here, on the owner's thread: the journal's thread may fail writes too.
    cannotWrite_ = i18n("cannot write the journal %1", {path_});
    try {
        syncer_ = std::make_unique<FileSyncer>([this] { return work(); }, retry);
    } catch (const std::system_error& startError) {
        files_.close(file_);
        file_ = JournalFileSystem::kNoFile;
        (void)files_.remove(path_);
        path_.clear();
        fail(i18n("cannot start the journal's thread"), startError.code());
        return;
    }
    text_ = "# Tavimor journal\r\n# Date: " + sessionStart.isoDate() +
            "\r\n# Started: " + sessionStart.isoTime() + "\r\n";
    std::error_code headError;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        headError = files_.append(file_, text_);
        // A file whose folder entry may not survive a power cut is written again whole: the
        // rewrite's rename and folder sync put it on the disk before any record counts as there.
        troubled_ = headError || entryError;
    }
    if (headError) tellProblem(headError);
    on_ = true;
    syncer_->request();
}

Journal::~Journal() { finish(); }

void Journal::finish(std::string_view lastLine) {
    if (finished_) return;
    finished_ = true;
    std::error_code error;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (on_ && recorded_ && !lastLine.empty()) {
            text_ += lastLine;
            if (!troubled_) {
                error = files_.append(file_, lastLine);
                troubled_ = static_cast<bool>(error);
            }
        }
    }
    if (error) tellProblem(error);
    on_ = false;
    syncer_.reset();  // the last try
    bool vanished = false;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        files_.close(file_);
        file_ = JournalFileSystem::kNoFile;
        // A file deleted while open may keep its name until it is closed (as under Wine),
        // unnoticed until now: made again, once.
        vanished = recorded_ && !troubled_ && !path_.empty() && !files_.exists(path_);
        troubled_ = troubled_ || vanished;
    }
    if (vanished && recover()) {
        const std::lock_guard<std::mutex> lock(mutex_);
        files_.close(file_);
        file_ = JournalFileSystem::kNoFile;
    }
    if (!recorded_ && !path_.empty()) (void)files_.remove(path_);
}

void Journal::logReplaced(const SharedText& before, const SharedText& after) {
    if (!on_) return;
    const std::optional<std::string_view> piece = after.pieceInFrontOf(before);
    if (!piece) return;
    const std::string lines = timeOrdered(*piece);
    const std::time_t now = std::time(nullptr);
    std::error_code error;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        text_ += lines;
        made_.push_back({text_.size(), now});
        if (!recorded_) firstRecord_ = now;
        recorded_ = true;
        if (!troubled_) {
            error = files_.append(file_, lines);
            troubled_ = static_cast<bool>(error);
        }
    }
    if (error) tellProblem(error);
    syncer_->request();
}

void Journal::flush() {
    if (syncer_) syncer_->flush();
}

bool Journal::pending() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return pendingLocked();
}

bool Journal::pendingLocked() const { return troubled_ && (lostAll_ ? recorded_ : !made_.empty()); }

std::optional<LocalDateTime> Journal::pendingSince() const {
    std::time_t since = 0;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (!pendingLocked()) return std::nullopt;
        since = lostAll_ ? firstRecord_ : made_.front().at;
    }
    return LocalDateTime::at(since);
}

bool Journal::work() {
    for (;;) {
        std::unique_lock<std::mutex> lock(mutex_);
        if (troubled_) {
            lock.unlock();
            if (!recover()) return true;
            continue;
        }
        const std::size_t size = text_.size();
        if (durable_ == size) return false;
        const JournalFileSystem::Handle file = file_;
        lock.unlock();

        // The file is this thread's to close: it stays open while synced without the lock.
        const std::error_code error = files_.sync(file);
        const bool here = !error && files_.isAt(file, path_);
        lock.lock();
        if (error) {
            troubled_ = true;
            lock.unlock();
            tellProblem(error);
            return true;
        }
        if (!here) {
            // Removed or renamed by another program: what it held is not on the disk here.
            troubled_ = true;
            lostAll_ = true;
            continue;
        }
        becameDurable(size);
        lock.unlock();
        tellRecoveredIfDone();
    }
}

bool Journal::recover() {
    std::string whole;
    JournalFileSystem::Handle old = JournalFileSystem::kNoFile;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        whole = text_;
        std::swap(old, file_);
    }
    // The old file is in doubt and never written again; on Windows it must be closed before
    // another file can take its name. Gone from its name, it took its records with it.
    files_.close(old);
    if (!files_.exists(path_)) {
        const std::lock_guard<std::mutex> lock(mutex_);
        lostAll_ = true;
    }
    std::error_code error;
    const JournalFileSystem::Handle fresh = files_.replaceWith(path_, whole, error);
    if (fresh == JournalFileSystem::kNoFile) {
        tellProblem(error);
        return false;
    }
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        file_ = fresh;
        lostAll_ = false;
        becameDurable(whole.size());
        // What was recorded during the rewrite follows in one write, as on the press path.
        if (text_.size() > whole.size()) {
            error = files_.append(file_, std::string_view(text_).substr(whole.size()));
        }
        troubled_ = static_cast<bool>(error);
    }
    if (error) {
        tellProblem(error);
        return false;
    }
    tellRecoveredIfDone();
    return true;
}

void Journal::becameDurable(std::size_t size) {
    durable_ = size;
    while (!made_.empty() && made_.front().end <= durable_) made_.pop_front();
}

void Journal::tellProblem(std::error_code error) {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (problemTold_) return;
        problemTold_ = true;
    }
    std::string message = cannotWrite_;
    if (error) message += ": " + error.message();
    if (report_) report_(message);
}

void Journal::tellRecoveredIfDone() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (!problemTold_ || troubled_ || durable_ != text_.size()) return;
        problemTold_ = false;
    }
    if (recovered_) recovered_();
}

std::string Journal::openableFolder(const Journal* journal) {
    return journal != nullptr && journal->isOn() ? journal->folder() : std::string();
}

std::string Journal::timeOrdered(std::string_view piece) {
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

void Journal::fail(const std::string& what, std::error_code error) {
    std::string message = what;
    if (error) message += ": " + error.message();
    if (report_) report_(message);
}

}  // namespace tavimor
