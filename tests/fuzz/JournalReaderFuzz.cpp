// Any bytes as a journal file found in the journal folder: a file another program or the user
// may have written, cut short by a power cut, or written by another version. The input is the
// file's bytes.
//
// Holds for any input: a run offered begins with its START, holds no other START and no STOPP,
// and every record's line reads back as that record; a run offered from whole lines is offered
// the same with a torn line after them; the bytes up to any torn last line give the same
// verdict as the whole lines before it.
#include "FuzzSupport.h"
#include "journal/JournalReader.h"

using namespace tavimor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view file = fuzz::text(data, size);
    const JournalReader::Result result = JournalReader::read(file);

    if (result.verdict == JournalReader::Verdict::RunOn) {
        const std::vector<Record>& records = result.run.records;
        fuzz::check(!records.empty() && records.front().kind == RecordKind::Start,
                    "a run offered begins with its START", file);
        for (std::size_t i = 0; i < records.size(); ++i) {
            const Record& r = records[i];
            fuzz::check(i == 0 || r.kind == RecordKind::ZwischenZeit,
                        "a run offered holds only splits after its START", file);
            fuzz::check(r.hundredths.has_value(), "every record has its seconds", r.line());
            const std::optional<Record> again = Record::fromLine(r.line());
            fuzz::check(again && again->line() == r.line() && again->kind == r.kind,
                        "a record's line reads back as the record", r.line());
        }
        fuzz::check(result.recorded, "a run offered was recorded", file);
    }

    // The whole lines alone read as the file does: a torn last line counts for nothing.
    const std::size_t lastEnd = file.rfind("\r\n");
    const std::string_view whole =
        lastEnd == std::string_view::npos ? std::string_view() : file.substr(0, lastEnd + 2);
    if (file.size() <= JournalReader::kMaxBytes) {
        const JournalReader::Result wholeResult = JournalReader::read(whole);
        fuzz::check(wholeResult.verdict == result.verdict, "a torn last line changes nothing",
                    file);
        if (result.verdict == JournalReader::Verdict::RunOn) {
            // A torn line after a run offered takes nothing from it.
            const std::string torn = std::string(whole) + "0000.0";
            const JournalReader::Result tornResult = JournalReader::read(torn);
            fuzz::check(tornResult.verdict == result.verdict &&
                            tornResult.run.records.size() == result.run.records.size(),
                        "a torn line after the run leaves the run", file);
        }
    }
    return 0;
}
