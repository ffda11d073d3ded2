#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "core/Record.h"

namespace tavimor {

// The session's runs and records, in the order made: the one place they exist as data, kept
// beside Form1 (by Form1State, told of each record through Form1Controls::recordMade) while
// the log's text stays the window's. Whether a run is on is read here and nowhere else.
//
// A run begins with a START and ends with its STOPP; clearing the log empties the log, not
// the session: the records in the log are the ones made since the last clearing.
class Records {
public:
    // Adds a record made now, giving it its run: a START begins the next run.
    void add(Record record);
    // The log was emptied.
    void clearLog() { logStart_ = all_.size(); }

    // Whether a run is on: a START was made and its STOPP not yet.
    bool running() const { return running_; }

    const std::vector<Record>& all() const { return all_; }
    // The records the log holds, oldest first.
    std::span<const Record> inLog() const {
        return std::span<const Record>(all_).subspan(logStart_);
    }
    // The newest record; null before the first.
    const Record* last() const { return all_.empty() ? nullptr : &all_.back(); }
    // The newest STOPP; null before the first.
    const Record* lastStopp() const;
    // The records of the run going on, oldest first (empty while stopped).
    std::span<const Record> currentRun() const;

private:
    std::vector<Record> all_;
    std::size_t logStart_ = 0;
    std::size_t runStart_ = 0;  // the index of the newest START
    int runs_ = 0;
    bool running_ = false;
};

}  // namespace tavimor
