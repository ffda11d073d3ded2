#pragma once

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "RecordingJournalFiles.h"

namespace tavimor {

// What a power cut leaves of the steps a RecordingJournalFiles logged, in the manner of the
// crash-consistency checkers of file systems and databases (ALICE, CrashMonkey): for each
// point the power could fail (before each step, and after the last), every folder the disk
// could then hold.
//
// The model of the disk: what a file's last good sync forced is kept; of the appends since,
// the disk holds the first few whole (none, some or all) and perhaps part of the next (its
// first byte, half of it, all but its last byte), as a file system that writes a file's
// appends in order does. A failed sync forces nothing. The folder's entries (a file made,
// renamed, removed) are kept as the last folder sync left them, plus the first few of the
// changes since, in their order: so a rename without a folder sync after it may be undone, and
// a file made without one may be missing. A rename that writes through (Windows) is on the
// disk with every folder change before it. Not modelled: a file grown with zeros in place of
// appended bytes (a file system that writes sizes before data), changes reordered across
// files, and a failed sync that loses bytes a later good sync of the same file would miss
// (the journal never syncs a file again after a failure).
namespace CrashStates {

// A folder after a power cut: each file's name and bytes.
using Disk = std::map<std::string, std::string>;

struct State {
    std::size_t step = 0;      // the power failed before this step (steps' size: after all)
    std::size_t reported = 0;  // lines the journal had reported on the disk by then
    Disk disk;
};

namespace detail {

struct File {
    std::string synced;                 // forced onto the disk
    std::vector<std::string> unsynced;  // appended since, in order
};

inline void applyToNames(const DiskStep& step, std::map<std::string, int>& names) {
    switch (step.kind) {
        case DiskStep::Kind::create:
            names[step.path] = step.file;
            break;
        case DiskStep::Kind::rename: {
            const auto found = names.find(step.path);
            if (found != names.end()) {
                const int file = found->second;
                names.erase(found);
                names[step.to] = file;
            }
            break;
        }
        case DiskStep::Kind::remove:
        case DiskStep::Kind::removedByOther:
            names.erase(step.path);
            break;
        default:
            break;
    }
}

// Every content a power cut can leave of one file.
inline std::vector<std::string> contentsOf(const File& file) {
    std::vector<std::string> contents;
    std::string kept = file.synced;
    for (const std::string& piece : file.unsynced) {
        contents.push_back(kept);
        std::set<std::size_t> cuts = {1, piece.size() / 2, piece.size() - 1};
        for (std::size_t cut : cuts) {
            if (cut > 0 && cut < piece.size()) contents.push_back(kept + piece.substr(0, cut));
        }
        kept += piece;
    }
    contents.push_back(kept);
    return contents;
}

// Every disk the names can leave: each named file in each of its possible contents.
inline void addDisks(const std::map<std::string, int>& names, const std::map<int, File>& files,
                     std::set<Disk>& disks) {
    std::vector<std::pair<std::string, std::vector<std::string>>> choices;
    for (const auto& [name, id] : names) {
        const auto found = files.find(id);
        choices.emplace_back(
            name, found == files.end() ? std::vector<std::string>{""} : contentsOf(found->second));
    }
    std::vector<std::size_t> pick(choices.size(), 0);
    for (;;) {
        Disk disk;
        for (std::size_t i = 0; i < choices.size(); ++i) {
            disk[choices[i].first] = choices[i].second[pick[i]];
        }
        disks.insert(std::move(disk));
        std::size_t i = 0;
        while (i < choices.size() && ++pick[i] == choices[i].second.size()) pick[i++] = 0;
        if (i == choices.size()) return;
    }
}

}  // namespace detail

inline std::vector<State> of(const std::vector<DiskStep>& steps) {
    std::vector<State> states;
    std::map<int, detail::File> files;
    std::map<std::string, int> syncedNames;  // as the last folder sync left them
    std::vector<DiskStep> folderChanges;     // since then, in order
    std::size_t reported = 0;
    for (std::size_t at = 0; at <= steps.size(); ++at) {
        std::set<Disk> disks;
        std::map<std::string, int> names = syncedNames;
        detail::addDisks(names, files, disks);
        for (const DiskStep& change : folderChanges) {
            detail::applyToNames(change, names);
            detail::addDisks(names, files, disks);
        }
        for (const Disk& disk : disks) states.push_back({at, reported, disk});
        if (at == steps.size()) break;

        const DiskStep& step = steps[at];
        switch (step.kind) {
            case DiskStep::Kind::create:
                files[step.file] = {};
                folderChanges.push_back(step);
                break;
            case DiskStep::Kind::append:
                files[step.file].unsynced.push_back(step.bytes);
                break;
            case DiskStep::Kind::sync:
                if (!step.failed) {
                    detail::File& file = files[step.file];
                    for (const std::string& piece : file.unsynced) file.synced += piece;
                    file.unsynced.clear();
                }
                break;
            case DiskStep::Kind::rename:
                folderChanges.push_back(step);
                if (!step.durable) break;
                [[fallthrough]];
            case DiskStep::Kind::syncFolder:
                for (const DiskStep& change : folderChanges)
                    detail::applyToNames(change, syncedNames);
                folderChanges.clear();
                break;
            case DiskStep::Kind::remove:
                folderChanges.push_back(step);
                break;
            case DiskStep::Kind::removedByOther:
                // What the removed file held is the other program's to lose.
                folderChanges.push_back(step);
                reported = 0;
                break;
            case DiskStep::Kind::reported:
                reported = step.lines;
                break;
        }
    }
    return states;
}

// A minimal, strict reader of a journal's text, enough to check what a power cut left: the
// head's three lines, then the log's lines (a record line, an empty line after a stop) and
// "#" lines, each ended by CR LF; a last line without its end is torn.
struct Read {
    bool ok = true;
    std::string error;
    std::vector<std::string> lines;  // the whole lines
    std::optional<std::string> torn;
};

inline bool isRecordLine(std::string_view line) {
    // "0005.50    ZWISCHEN  14:03:05": elapsed, kind, time of day
    std::size_t at = 0;
    while (at < line.size() && line[at] >= '0' && line[at] <= '9') ++at;
    if (at == 0 || line.substr(at, 1) != "." || line.size() < at + 3) return false;
    if (!std::isdigit(static_cast<unsigned char>(line[at + 1])) ||
        !std::isdigit(static_cast<unsigned char>(line[at + 2]))) {
        return false;
    }
    std::string_view rest = line.substr(at + 3);
    const std::size_t kind = rest.find_first_not_of(' ');
    if (kind == std::string_view::npos || kind < 2) return false;
    rest.remove_prefix(kind);
    for (std::string_view word : {"START", "ZWISCHEN", "STOPP"}) {
        if (rest.substr(0, word.size()) == word && rest.size() > word.size() + 2 &&
            rest[word.size()] == ' ') {
            return true;
        }
    }
    return false;
}

inline Read read(std::string_view text) {
    Read result;
    const auto fail = [&result](std::string error) {
        result.ok = false;
        result.error = std::move(error);
        return result;
    };
    while (!text.empty()) {
        const std::size_t end = text.find("\r\n");
        const std::string_view line = end == std::string_view::npos ? text : text.substr(0, end);
        const std::string_view body =
            end == std::string_view::npos && !line.empty() && line.back() == '\r'
                ? line.substr(0, line.size() - 1)
                : line;
        if (body.find_first_of("\r\n") != std::string_view::npos) {
            return fail("a bare CR or LF in line " + std::to_string(result.lines.size() + 1));
        }
        if (end == std::string_view::npos) {
            result.torn = std::string(line);
            break;
        }
        const std::size_t index = result.lines.size();
        const bool fits = index == 0   ? line == "# Tavimor journal"
                          : index == 1 ? line.size() == 18 && line.substr(0, 8) == "# Date: "
                          : index == 2 ? line.size() == 19 && line.substr(0, 11) == "# Started: "
                                       : line.empty() || line[0] == '#' || isRecordLine(line);
        if (!fits) return fail("line " + std::to_string(index + 1) + " is not a journal's");
        result.lines.emplace_back(line);
        text.remove_prefix(end + 2);
    }
    return result;
}

// What a later session takes for the journal at `path` on a disk a power cut left: the file
// itself, or where it is missing the rewrite's temporary file beside it, as
// JournalFolder::finishRewrites leaves them; none where neither is there.
inline std::optional<std::string> journalAt(const Disk& disk, const std::string& path) {
    for (const std::string& name : {path, path + ".new"}) {
        const auto found = disk.find(name);
        if (found != disk.end()) return found->second;
    }
    return std::nullopt;
}

}  // namespace CrashStates

}  // namespace tavimor
