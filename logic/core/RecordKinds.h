#pragma once

#include <array>
#include <string_view>

namespace tavimor {

// The kinds of record the log holds, one table for the log's writer and its readers.
//
// A record line is the elapsed time, the kind's label, then the time of day. The labels are
// the window's fixed texts, blanks included, byte for byte; `name` is the label's word, as
// the CSV export writes it. A kind is named after the button that makes it.
enum class RecordKind { Start, ZwischenZeit, Stopp };

struct RecordKindRow {
    RecordKind kind;
    std::string_view name;
    std::string_view label;
};

namespace RecordKinds {

inline constexpr std::array<RecordKindRow, 3> kAll{{
    {RecordKind::Start, "START", "        START     "},
    {RecordKind::ZwischenZeit, "ZWISCHEN", "    ZWISCHEN  "},
    {RecordKind::Stopp, "STOPP", "        STOPP     "},
}};

constexpr const RecordKindRow& row(RecordKind kind) {
    for (const RecordKindRow& r : kAll) {
        if (r.kind == kind) return r;
    }
    return kAll.front();
}

}  // namespace RecordKinds

}  // namespace tavimor
