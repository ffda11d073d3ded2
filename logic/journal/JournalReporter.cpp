/*
 * Passes the journal's problem and recovery reports on, using told_ so that only the first failure
 * since the records were whole is told, and a recovery only after a told failure. failed and
 * recovered change told_ under the caller's lock, then release it before calling out.
 */
#include "journal/JournalReporter.h"

#include <utility>

#include "text/Catalogue.h"

namespace tavimor {

void JournalReporter::setFile(const std::string& path) {
    cannotWrite_ = i18n("cannot write the journal %1", {path});
}

void JournalReporter::cannotStart(const std::string& what, std::error_code error) const {
    tell(what, error);
}

void JournalReporter::failed(std::unique_lock<std::mutex> lock, std::error_code error) {
    if (told_) return;
    told_ = true;
    lock.unlock();
    tell(cannotWrite_, error);
}

void JournalReporter::recovered(std::unique_lock<std::mutex> lock) {
    if (!told_) return;
    told_ = false;
    lock.unlock();
    if (recovered_) recovered_();
}

void JournalReporter::tell(const std::string& what, std::error_code error) const {
    if (!problem_) return;
    std::string message = what;
    if (error) message += ": " + error.message();
    problem_(message);
}

}  // namespace tavimor
