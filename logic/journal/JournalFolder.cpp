#include "journal/JournalFolder.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <utility>
#include <vector>

#include "journal/Journal.h"
#include "journal/JournalFileSystem.h"
#include "time/LocalDateTime.h"

namespace tavimor {

namespace {

constexpr std::string_view kPrefix = "tavimor-";
constexpr std::string_view kSuffix = ".log";
constexpr std::size_t kStampLength = 15;  // YYYYMMDD-HHMMSS
constexpr std::string_view kLineBreak = "\r\n";

bool allDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The order of a journal name: its time stamp, then its attempt number.
std::optional<std::pair<std::string, long>> orderOf(std::string_view name) {
    if (name.size() < kPrefix.size() + kStampLength + kSuffix.size()) return std::nullopt;
    if (name.substr(0, kPrefix.size()) != kPrefix) return std::nullopt;
    if (name.substr(name.size() - kSuffix.size()) != kSuffix) return std::nullopt;
    const std::string_view stamp = name.substr(kPrefix.size(), kStampLength);
    if (!allDigits(stamp.substr(0, 8)) || stamp[8] != '-' || !allDigits(stamp.substr(9))) {
        return std::nullopt;
    }
    std::string_view tail = name.substr(kPrefix.size() + kStampLength);
    tail.remove_suffix(kSuffix.size());
    long attempt = 1;
    if (!tail.empty()) {
        const std::string_view digits = tail.substr(1);
        // fileName() gives the first attempt no number: "-1" is someone else's file.
        if (tail[0] != '-' || !allDigits(digits) || digits.size() > 6 || digits[0] == '0' ||
            digits == "1") {
            return std::nullopt;
        }
        attempt = std::stol(std::string(digits));
    }
    return std::make_pair(std::string(stamp), attempt);
}

}  // namespace

std::string JournalFolder::fileName(const LocalDateTime& start, int attempt) {
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", start.year, start.month,
                  start.day, start.hour, start.minute, start.second);
    std::string name = std::string(kPrefix) + stamp;
    if (attempt > 1) {
        name += '-';
        name += std::to_string(attempt);
    }
    name += kSuffix;
    return name;
}

bool JournalFolder::isJournalName(std::string_view name) { return orderOf(name).has_value(); }

void JournalFolder::prune(const std::string& folder, std::size_t keep) {
    std::error_code error;
    std::vector<std::pair<std::pair<std::string, long>, std::string>> sessions;
    for (std::string& name : JournalFileSystem::list(folder, error)) {
        if (auto order = orderOf(name)) sessions.emplace_back(std::move(*order), std::move(name));
    }
    if (sessions.size() <= keep) return;
    std::sort(sessions.begin(), sessions.end());
    const std::size_t excess = sessions.size() - keep;
    for (std::size_t i = 0; i < excess; ++i) {
        (void)JournalFileSystem::remove(JournalFileSystem::join(folder, sessions[i].second));
    }
}

std::string JournalFolder::openableFolder(const Journal* journal) {
    return journal != nullptr && journal->isOn() ? journal->folder() : std::string();
}

std::string JournalFolder::timeOrdered(std::string_view piece) {
    const std::size_t size = piece.size();
    std::vector<std::string_view> lines;
    while (!piece.empty()) {
        const std::size_t end = piece.find(kLineBreak);
        if (end == std::string_view::npos) {
            lines.push_back(piece);
            break;
        }
        lines.push_back(piece.substr(0, end));
        piece.remove_prefix(end + kLineBreak.size());
    }
    std::string ordered;
    ordered.reserve(size + 2 * kLineBreak.size());
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
        ordered.append(*line);
        ordered.append(kLineBreak);
    }
    return ordered;
}

}  // namespace tavimor
