// The user's language preferences as the environment holds them: LANGUAGE, LC_ALL,
// LC_MESSAGES and LANG on POSIX, or a list of Windows language names, separated by NUL
// bytes; whatever follows the fourth separator lists the translations there are.
//
// Holds for any input: the choice is English (empty) or one of the translations there are.
#include <algorithm>

#include "FuzzSupport.h"
#include "text/LanguageChoice.h"

using namespace tavimor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> pieces = fuzz::split(fuzz::text(data, size), '\0');
    std::vector<std::string> available = {"de", "pt_BR"};
    if (pieces.size() > 4) {
        available.assign(pieces.begin() + 4, pieces.end());
        pieces.resize(4);
    }
    pieces.resize(4);
    const std::vector<std::string> posix =
        LanguageChoice::fromPosixEnvironment(pieces[0], pieces[1], pieces[2], pieces[3]);
    for (const std::vector<std::string>* preferences :
         {&posix, static_cast<const std::vector<std::string>*>(&pieces)}) {
        const std::string chosen = LanguageChoice::choose(*preferences, available);
        fuzz::check(chosen.empty() ||
                        std::find(available.begin(), available.end(), chosen) != available.end(),
                    "English or a translation there is", chosen);
    }
    return 0;
}
