#pragma once

#include <QString>
#include <string>
#include <string_view>

#include "settings/SettingsStore.h"

namespace tavimor {

// The settings in the user's INI file through QSettings: $XDG_CONFIG_HOME/tavimor/tavimor.conf
// (~/.config/tavimor/tavimor.conf without it). QSettings takes a file it cannot make sense of
// for an empty one and says nothing of a folder in its place, so the place and the text are
// looked at first: a folder, a file that cannot be opened, a path through something that is no
// folder, or a file that is not text in the INI format is a problem naming the file. Such a
// file is never written over; clear() removes it.
class QtSettingsStore final : public SettingsStore {
public:
    QtSettingsStore();
    // Another file, for tests.
    explicit QtSettingsStore(const QString& path);

    const QString& path() const { return path_; }

    Reading read() override;
    std::string write(const SettingValues& values) override;
    std::string clear() override;

private:
    // Why the file cannot be kept where it is, or an empty text.
    std::string placeProblem() const;
    std::string problem(std::string_view english) const;

    QString path_;
};

}  // namespace tavimor
