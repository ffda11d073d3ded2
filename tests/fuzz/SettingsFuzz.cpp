// Settings values as a settings file or the registry may hold them, changed by hand or by
// another version: one "name=value" a line. A line "@X Y WIDTH HEIGHT" adds a screen, so that
// the positions read are also tried on screens and the screens named as an arrangement.
//
// Holds for any input: the settings read are written and read back unchanged and without a
// problem; the three global keys differ; a key combination read reads back from its text;
// the name of an arrangement does not depend on the order of its screens.
#include <algorithm>
#include <charconv>

#include "FuzzSupport.h"
#include "settings/Settings.h"

using namespace tavimor;

namespace {

int number(std::string_view& text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return error == std::errc() ? value : 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    SettingValues values;
    std::vector<ScreenRect> screens;
    for (const std::string& line : fuzz::split(fuzz::text(data, size), '\n')) {
        if (!line.empty() && line.front() == '@') {
            std::string_view rest = std::string_view(line).substr(1);
            ScreenRect screen;
            screen.x = number(rest);
            screen.y = number(rest);
            screen.width = number(rest);
            screen.height = number(rest);
            screens.push_back(screen);
            continue;
        }
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos) continue;
        const std::string value = line.substr(equals + 1);
        values[line.substr(0, equals)] = value;

        if (const auto combination = parseKeyCombination(value)) {
            const std::string spelled = keyCombinationText(*combination);
            const auto again = parseKeyCombination(spelled);
            fuzz::check(again && *again == *combination, "a key combination reads back", spelled);
        }
    }

    std::vector<std::string> problems;
    const Settings settings = settingsFromValues(values, problems);
    for (std::size_t i = 0; i < settings.keys.size(); ++i) {
        for (std::size_t k = i + 1; k < settings.keys.size(); ++k) {
            fuzz::check(!(settings.keys[i] == settings.keys[k]), "the global keys differ",
                        keyCombinationText(settings.keys[i]));
        }
    }
    std::vector<std::string> problemsAgain;
    const Settings again = settingsFromValues(valuesFromSettings(settings), problemsAgain);
    fuzz::check(problemsAgain.empty(), "settings written read back without a problem",
                problemsAgain.empty() ? "" : problemsAgain.front());
    fuzz::check(again == settings, "settings written read back unchanged");

    const std::string arrangement = screenArrangement(screens);
    std::vector<ScreenRect> reversed(screens.rbegin(), screens.rend());
    fuzz::check(screenArrangement(reversed) == arrangement, "an arrangement's name ignores order",
                arrangement);
    for (const auto& [name, position] : settings.positions) {
        (void)name;
        for (const int width : {1, 64, 400, 1'000'000}) {
            (void)positionOnScreens(position, width, 300, screens);
        }
    }
    return 0;
}
