// The command line as a user or a launcher may type it: the program's name and its
// arguments, separated by NUL bytes as in argv; the first byte picks the platform (the Qt
// program, which passes over Qt's options, or the Windows program, which also takes "/?").
//
// Holds for any input: the program either runs, with nothing to print, or ends with a text
// ended by a line end, status 0 or kUsageError, a mistake told in one line (unless the
// program's own name has a line break); with no journal there is no folder; and arguments in
// UTF-8 give a text in UTF-8.
#include <algorithm>

#include "FuzzSupport.h"
#include "settings/CommandLine.h"
#include "settings/HostOptions.h"

using namespace tavimor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    static const CommandLine::Setup setups[] = {CommandLine::qtSetup(),
                                                CommandLine::windowsSetup()};
    const CommandLine::Setup& setup = setups[data[0] & 1];
    std::vector<std::string> arguments = fuzz::split(fuzz::text(data + 1, size - 1), '\0');
    const std::string program = arguments.front();
    arguments.erase(arguments.begin());

    const CommandLine::Outcome outcome = CommandLine::parse(program, arguments, setup);
    if (!outcome.endsProgram) {
        fuzz::check(outcome.exitStatus == 0 && outcome.text.empty(), "a run prints nothing",
                    outcome.text);
        fuzz::check(outcome.journalOn || outcome.journalFolder.empty(),
                    "no journal folder without a journal", outcome.journalFolder);
        return 0;
    }
    fuzz::check(outcome.exitStatus == 0 || outcome.exitStatus == CommandLine::kUsageError,
                "status 0 or kUsageError", outcome.text);
    fuzz::check(!outcome.text.empty() && outcome.text.back() == '\n',
                "the text printed ends with a line end", outcome.text);
    const bool utf8In = fuzz::validUtf8(program) &&
                        std::all_of(arguments.begin(), arguments.end(),
                                    [](const std::string& a) { return fuzz::validUtf8(a); });
    if (outcome.exitStatus != 0 && program.find('\n') == std::string::npos) {
        fuzz::check(outcome.text.find('\n') == outcome.text.size() - 1,
                    "a mistake is told in one line", outcome.text);
    }
    if (utf8In) fuzz::check(fuzz::validUtf8(outcome.text), "UTF-8 in, UTF-8 out", outcome.text);
    return 0;
}
