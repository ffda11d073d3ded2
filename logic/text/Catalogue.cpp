#include "text/Catalogue.h"

#include <map>
#include <mutex>

#include "text/EmbeddedCatalogues.h"
#include "text/LanguageChoice.h"
#include "text/PoFile.h"

namespace tavimor {

namespace {

// Texts may be asked for from the journal's thread too.
struct State {
    std::mutex mutex;
    // Every language read so far, kept for the program's life, as are the English texts:
    // i18n() hands out references into them.
    std::map<std::string, PoFile::Translations, std::less<>> read;
    const PoFile::Translations* chosen = nullptr;
    std::map<std::string, std::string, std::less<>> english;
};

State& state() {
    static State instance;
    return instance;
}

}  // namespace

std::vector<std::string> translatedLanguages() {
    std::vector<std::string> languages;
    for (const EmbeddedCatalogue& catalogue : embeddedCatalogues()) {
        languages.emplace_back(catalogue.language);
    }
    return languages;
}

std::string chooseLanguage(const std::vector<std::string>& preferences) {
    const std::string language = LanguageChoice::choose(preferences, translatedLanguages());
    State& s = state();
    const std::lock_guard<std::mutex> lock(s.mutex);
    s.chosen = nullptr;
    if (language.empty()) return "en";
    auto found = s.read.find(language);
    if (found == s.read.end()) {
        for (const EmbeddedCatalogue& catalogue : embeddedCatalogues()) {
            if (catalogue.language == language) {
                found = s.read.emplace(language, PoFile::read(catalogue.po)).first;
            }
        }
    }
    if (found != s.read.end()) s.chosen = &found->second;
    return language;
}

const std::string& i18n(std::string_view english) {
    State& s = state();
    const std::lock_guard<std::mutex> lock(s.mutex);
    if (s.chosen != nullptr) {
        if (const auto translated = s.chosen->find(english); translated != s.chosen->end()) {
            return translated->second;
        }
    }
    auto found = s.english.find(english);
    if (found == s.english.end()) {
        found = s.english.emplace(std::string(english), std::string(english)).first;
    }
    return found->second;
}

std::string i18n(std::string_view english, std::initializer_list<std::string_view> args) {
    const std::string& pattern = i18n(english);
    std::string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '%' && i + 1 < pattern.size()) {
            const char next = pattern[i + 1];
            if (next == '%') {
                out += '%';
                ++i;
                continue;
            }
            if (next >= '1' && next <= '9') {
                const auto index = static_cast<std::size_t>(next - '1');
                if (index < args.size()) out += *(args.begin() + index);
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

}  // namespace tavimor
