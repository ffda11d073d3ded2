#pragma once

#include <string>

#include "settings/Settings.h"

namespace tavimor {

// Where the settings are kept: a file of the user's (Linux, INI through QSettings) or the
// user's part of the registry (Windows, HKCU\Software\Tavimor). A name with a "/" is a group
// and a name in it ("keys/clear"). Each operation says what went wrong as one short text that
// names the place, or an empty text when it went right; none of them throws.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    struct Reading {
        SettingValues values;  // empty when nothing is kept yet, or when it could not be read
        std::string problem;
    };
    virtual Reading read() = 0;
    // Replaces what is kept with `values`.
    virtual std::string write(const SettingValues& values) = 0;
    // Forgets everything kept. Nothing kept is no problem.
    virtual std::string clear() = 0;
};

}  // namespace tavimor
