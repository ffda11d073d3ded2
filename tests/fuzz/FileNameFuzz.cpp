// File names from outside: the names found in the journal's folder, which pruning reads to
// pick the program's own session files, and the name a user types in the save dialog.
//
// Holds for any input: a name taken for a session file has the program's pattern,
// "tavimor-YYYYMMDD-HHMMSS.log" with an optional "-N" (N from 2) before ".log", and nothing
// else; a chosen name gets one of the formats offered.
#include "FuzzSupport.h"
#include "export/LogExport.h"
#include "journal/JournalFolder.h"

using namespace tavimor;

namespace {

bool digits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

bool madeByTheProgram(std::string_view name) {
    constexpr std::string_view prefix = "tavimor-", suffix = ".log";
    if (name.size() < prefix.size() + 15 + suffix.size() ||
        name.substr(0, prefix.size()) != prefix ||
        name.substr(name.size() - suffix.size()) != suffix)
        return false;
    name = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    if (!digits(name.substr(0, 8)) || name[8] != '-' || !digits(name.substr(9, 6))) return false;
    const std::string_view attempt = name.substr(15);
    return attempt.empty() ||
           (attempt[0] == '-' && digits(attempt.substr(1)) && attempt[1] != '0' && attempt != "-1");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view name = fuzz::text(data, size);
    if (JournalFolder::isJournalName(name)) {
        fuzz::check(madeByTheProgram(name), "only the program's own names are session files", name);
    }
    const LogExport::Format format = LogExport::formatFor(name, size);
    fuzz::check(format == LogExport::Format::Text || format == LogExport::Format::Csv,
                "a format offered", name);
    return 0;
}
