#pragma once

#include <windows.h>

#include <string>

#include "settings/SettingsStore.h"

namespace tavimor {

// The settings in the user's part of the registry, HKCU\Software\Tavimor: each setting a
// REG_SZ value, a group ("keys", "positions") a subkey holding its names. What is kept there
// is read whole at start; writing sets every value, then removes the ones no longer in the
// settings, so that an interrupted write leaves the old or the new value of each. A value of
// another type than REG_SZ (or REG_EXPAND_SZ, read as written) is read as an empty text, which
// no setting takes: it leaves that setting's default and is named as unreadable. A problem
// names the key and the system's text for the error ("HKCU\Software\Tavimor: Access denied").
class RegistrySettingsStore final : public SettingsStore {
public:
    // `path` is the key under HKEY_CURRENT_USER.
    explicit RegistrySettingsStore(std::wstring path = L"Software\\Tavimor");

    Reading read() override;
    std::string write(const SettingValues& values) override;
    std::string clear() override;

private:
    std::string problem(const std::wstring& path, LSTATUS status) const;

    std::wstring path_;
};

}  // namespace tavimor
