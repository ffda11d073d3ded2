/*
 * Keeps the session's records in one vector. add numbers runs by counting STARTs and remembers the
 * newest START's index, so currentRun is the tail of all_ from there while a run is on.
 */
#include "core/Records.h"

#include <utility>

namespace tavimor {

void Records::add(Record record) {
    if (record.kind == RecordKind::Start) {
        ++runs_;
        runStart_ = all_.size();
        running_ = true;
    } else if (record.kind == RecordKind::Stopp) {
        running_ = false;
    }
    // A record made before any START gets run 0.
    record.run = runs_;
    all_.push_back(std::move(record));
}

const Record* Records::lastStopp() const {
    for (auto record = all_.rbegin(); record != all_.rend(); ++record) {
        if (record->kind == RecordKind::Stopp) return &*record;
    }
    return nullptr;
}

std::span<const Record> Records::currentRun() const {
    if (!running_) return {};
    return std::span<const Record>(all_).subspan(runStart_);
}

}  // namespace tavimor
