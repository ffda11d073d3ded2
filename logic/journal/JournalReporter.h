#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <system_error>

namespace tavimor {

// What a journal tells its owner about keeping the records on disk: a problem once per
// failure, that is the first failure since the records were last all on the disk, and then,
// once they all are again, the recovery, once. A journal that cannot start tells why, once.
//
// The journal's state decides what is news, so the reporter is asked under the journal's own
// lock, which it is handed and lets go of before it tells: the reports are never made with the
// lock held, and may be made on the journal's own thread.
class JournalReporter {
public:
    // Told with one line saying what failed and why (see JournalProblem for how the windows
    // tell it).
    using ProblemReport = std::function<void(const std::string& message)>;
    // Told when every record made is on the disk again after a problem was reported.
    using RecoveryReport = std::function<void()>;

    explicit JournalReporter(ProblemReport problem) : problem_(std::move(problem)) {}

    // Who is told of a recovery; set before the journal's first record.
    void setRecoveryReport(RecoveryReport report) { recovered_ = std::move(report); }

    // Names the journal's file in the reports of failed writes. On the owner's thread (the
    // catalogue is read there), before the journal's thread starts.
    void setFile(const std::string& path);

    // The journal cannot start: `what` failed (with `error`, if any). Told at once, always.
    void cannotStart(const std::string& what, std::error_code error = {}) const;

    // A write, a sync or a rewrite failed with `error`: told unless this failure was told
    // already. `lock` holds the journal's lock and is released before the report.
    void failed(std::unique_lock<std::mutex> lock, std::error_code error);

    // Every record made is on the disk: told if a failure was. `lock` as for failed().
    void recovered(std::unique_lock<std::mutex> lock);

private:
    void tell(const std::string& what, std::error_code error) const;

    ProblemReport problem_;
    RecoveryReport recovered_;
    std::string cannotWrite_;  // the report of a failed write to the journal's file
    bool told_ = false;        // a failure was told and no recovery since; under the lock
};

}  // namespace tavimor
