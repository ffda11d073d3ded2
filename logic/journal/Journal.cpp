#include "journal/Journal.h"

#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "core/SharedText.h"
#include "journal/FileSyncer.h"
#include "journal/JournalFolder.h"
#include "text/Catalogue.h"
#include "time/LocalDateTime.h"

namespace tavimor {

namespace {

constexpr std::string_view kLineBreak = "\r\n";
constexpr int kNameAttempts = 100;

}  // namespace

Journal::Journal(std::string folder, const LocalDateTime& sessionStart, ProblemReport report)
    : folder_(std::move(folder)), report_(std::move(report)) {
    if (folder_.empty()) {
        fail(i18n("no folder for the journal could be named"), {});
        return;
    }
    if (const std::error_code error = JournalFileSystem::makeFolder(folder_)) {
        fail(i18n("cannot make the journal folder %1", {folder_}), error);
        return;
    }
    JournalFolder::prune(folder_, kSessionsKept - 1);

    std::error_code error;
    for (int attempt = 1; attempt <= kNameAttempts; ++attempt) {
        const std::string path =
            JournalFileSystem::join(folder_, JournalFolder::fileName(sessionStart, attempt));
        file_ = JournalFileSystem::createNew(path, error);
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

    // Named here, on the owner's thread: the journal's thread may fail writes too.
    cannotWrite_ = i18n("cannot write the journal %1", {path_});
    const std::string head = "# Tavimor journal\r\n# Date: " + sessionStart.isoDate() +
                             "\r\n# Started: " + sessionStart.isoTime() + "\r\n";
    if (const std::error_code headError = JournalFileSystem::append(file_, head)) {
        fail(cannotWrite_, headError);
        return;
    }
    try {
        syncer_ = std::make_unique<FileSyncer>(
            file_, [this](std::error_code syncError) { fail(cannotWrite_, syncError); });
    } catch (const std::system_error& error) {
        fail(i18n("cannot start the journal's thread"), error.code());
        return;
    }
    on_ = true;
    syncer_->request();
}

Journal::~Journal() { finish(); }

void Journal::finish(std::string_view lastLine) {
    if (finished_) return;
    finished_ = true;
    if (on_ && recorded_ && !lastLine.empty()) {
        if (const std::error_code error = JournalFileSystem::append(file_, lastLine)) {
            fail(cannotWrite_, error);
        }
    }
    on_ = false;
    syncer_.reset();  // the last sync
    JournalFileSystem::close(file_);
    file_ = JournalFileSystem::kNoFile;
    if (!recorded_ && !path_.empty()) (void)JournalFileSystem::remove(path_);
}

void Journal::logReplaced(const SharedText& before, const SharedText& after) {
    if (!on_) return;
    const std::optional<std::string_view> piece = after.pieceInFrontOf(before);
    if (!piece) return;
    const std::string lines = timeOrdered(*piece);
    if (const std::error_code error = JournalFileSystem::append(file_, lines)) {
        fail(cannotWrite_, error);
        return;
    }
    recorded_ = true;
    syncer_->request();
}

void Journal::flush() {
    if (syncer_) syncer_->flush();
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
    on_ = false;
    if (reported_.exchange(true)) return;
    std::string message = what;
    if (error) message += ": " + error.message();
    if (report_) report_(message);
}

}  // namespace tavimor
