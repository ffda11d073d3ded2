/*
 * Builds one session's settings from the store and the command line, and writes changes back. The
 * constructor clears the store if asked, reads and parses it into `kept_`, reports any problem,
 * then lays the command line over `kept_` to get the session's on-top and global-key values. Later
 * changes update the session value and call write() only when `kept_` changes. write() sends all
 * of `kept_`, does nothing when reading failed, and reports only its first failure.
 */
#include "settings/SessionSettings.h"

#include "text/Catalogue.h"

namespace tavimor {

SessionSettings::SessionSettings(SettingsStore& store, const CommandLine::Outcome& commandLine,
                                 Report report)
    : store_(store), report_(std::move(report)) {
    std::string problem;
    // A failed clear is handled like a failed read: nothing is read, and the store is not written
    // this session.
    if (commandLine.resetSettings) problem = store_.clear();
    if (problem.empty()) {
        const SettingsStore::Reading reading = store_.read();
        problem = reading.problem;
        if (problem.empty()) {
            std::vector<std::string> badValues;
            kept_ = settingsFromValues(reading.values, badValues);
            std::string names;
            // Joins the names for the one report line: {"onTop", "keys"} becomes "onTop, keys".
            for (const std::string& name : badValues) names += (names.empty() ? "" : ", ") + name;
            if (!names.empty()) {
                report_(
                    i18n("Settings: %1 out of range or unreadable; the defaults are in force "
                         "for them.",
                         {names}));
            }
        }
    }
    if (!problem.empty()) {
        report_(i18n("Settings not read (%1); the defaults are in force.", {problem}));
        // What could not be read is left as it is for the user to mend or to reset: writing
        // the session's values over it would lose it, and tell a second problem as well.
        keepsStore_ = false;
    }
    // The command line's on-top choice holds for this session only: `kept_` is not changed by it,
    // so it is never written.
    onTop_ = commandLine.onTop.value_or(kept_.onTop);
    globalKeys_ = commandLine.globalKeys || kept_.globalKeys;
}

void SessionSettings::setOnTop(bool on) {
    onTop_ = on;
    // Choosing the kept state again changes only the session value and writes nothing.
    if (kept_.onTop == on) return;
    kept_.onTop = on;
    write();
}

void SessionSettings::setGlobalKeys(bool on) {
    globalKeys_ = on;
    if (kept_.globalKeys == on) return;
    kept_.globalKeys = on;
    write();
}

std::optional<WindowPosition> SessionSettings::positionFor(const std::vector<ScreenRect>& screens,
                                                           int width, int height) const {
    const auto found = kept_.positions.find(screenArrangement(screens));
    if (found == kept_.positions.end()) return std::nullopt;
    if (!positionOnScreens(found->second, width, height, screens)) return std::nullopt;
    return found->second;
}

void SessionSettings::rememberPosition(const std::vector<ScreenRect>& screens,
                                       WindowPosition position) {
    // No screens would give an empty arrangement name, which the next read rejects as a problem.
    if (screens.empty()) return;
    const std::string arrangement = screenArrangement(screens);
    const auto found = kept_.positions.find(arrangement);
    if (found != kept_.positions.end() && found->second == position) return;
    kept_.positions[arrangement] = position;
    write();
}

void SessionSettings::write() {
    if (!keepsStore_) return;
    const std::string problem = store_.write(valuesFromSettings(kept_));
    if (problem.empty() || writeReported_) return;
    writeReported_ = true;
    report_(i18n("Settings not saved (%1).", {problem}));
}

}  // namespace tavimor
