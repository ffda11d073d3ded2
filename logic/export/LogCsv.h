#pragma once

#include <span>
#include <string>
#include <string_view>

namespace tavimor {

struct Record;

// The record log as CSV (RFC 4180: comma separated, CR LF ended, fields quoted where they
// hold a comma, a quote or a line break), for spreadsheets.
//
// A header row, then one row per record in the order made: the run number (counted from 1
// in the log given), the kind (START, ZWISCHEN, STOPP), the elapsed seconds, the split time
// since the previous record of the run (empty for a START), and the time of day as shown.
// Numbers are written with a point and two decimals whatever the log's decimal separator.
// Lines that are not records (the empty lines between runs) give no row.
namespace LogCsv {

inline constexpr std::string_view kHeader = "run,kind,elapsed_s,split_s,time_of_day\r\n";

// `log` is the log's text, newest line first, as the log box holds it.
std::string fromLog(std::string_view log);
// The same from the records themselves, oldest first (runs counted from 1 among them).
std::string fromRecords(std::span<const Record> records);

}  // namespace LogCsv

}  // namespace tavimor
