/*
 * Keeps one process-wide State behind a mutex. chooseLanguage() parses the chosen embedded .po
 * catalogue once into `read` and points `chosen` at it. The i18n functions look texts up there and
 * fall back to English, which is copied into `english` on first use. Both maps are only added to,
 * so the references handed out stay valid. Substitution of %1 to %9 runs after the lookup; i18np
 * puts the count's digits first among the arguments and picks the form by the language's plural
 * rule.
 */
#include "text/Catalogue.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "text/EmbeddedCatalogues.h"
#include "text/LanguageChoice.h"
#include "text/PluralRule.h"
#include "text/PoFile.h"
#include "text/TextDirection.h"

namespace tavimor {

namespace {

// A language's translations and the rule of its plural forms.
struct Language {
    PoFile::Contents contents;
    PluralRule plurals;
};

// Texts may be asked for from the journal's thread too.
struct State {
    std::mutex mutex;
    // Every language read so far, kept for the program's life, as are the English texts:
    // i18n() hands out references into them.
    std::map<std::string, Language, std::less<>> read;
    const Language* chosen = nullptr;
    bool rightToLeft = false;
    std::map<std::string, std::string, std::less<>> english;
};

// `pattern` with %1 ... %9 replaced by `args` in order and "%%" by "%".
std::string substituted(std::string_view pattern, const std::vector<std::string_view>& args) {
    std::string out;
    // Example: "%1 of %2, 50%%" with {"3", "7"} gives "3 of 7, 50%". A %n without a matching
    // argument drops out, and a "%" at the end or before any other character stays.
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
                if (index < args.size()) out += args[index];
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

State& state() {
    // A function-local static is built on first use, and its initialisation is thread-safe, so the
    // first call from any thread finds a complete State.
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
    // Resets first, so a choice with no translated language returns to English even after an
    // earlier choice.
    s.chosen = nullptr;
    s.rightToLeft = false;
    if (language.empty()) return "en";
    s.rightToLeft = TextDirection::isRightToLeft(language);
    auto found = s.read.find(language);
    // A language parsed earlier is reused; otherwise the embedded catalogue with that name is
    // parsed and kept.
    if (found == s.read.end()) {
        for (const EmbeddedCatalogue& catalogue : embeddedCatalogues()) {
            if (catalogue.language == language) {
                Language read{PoFile::read(catalogue.po), PluralRule()};
                // A file without a rule it can read keeps the rule of English and gettext.
                if (auto rule = PluralRule::parse(read.contents.pluralForms)) {
                    read.plurals = *rule;
                }
                found = s.read.emplace(language, std::move(read)).first;
            }
        }
    }
    // If no embedded catalogue carries that name, `chosen` stays null and the texts stay English,
    // though the name is still returned.
    if (found != s.read.end()) s.chosen = &found->second;
    return language;
}

const std::string& i18n(std::string_view english) {
    State& s = state();
    const std::lock_guard<std::mutex> lock(s.mutex);
    if (s.chosen != nullptr) {
        const PoFile::Translations& texts = s.chosen->contents.texts;
        if (const auto translated = texts.find(english); translated != texts.end()) {
            return translated->second;
        }
    }
    // The argument is only a view, so a text without a translation is copied once into `english`
    // to have something lasting to return a reference to.
    auto found = s.english.find(english);
    if (found == s.english.end()) {
        found = s.english.emplace(std::string(english), std::string(english)).first;
    }
    return found->second;
}

std::string i18n(std::string_view english, std::initializer_list<std::string_view> args) {
    // The pattern is substituted after translation, so a translation may move %1 and %2 around.
    return substituted(i18n(english), std::vector<std::string_view>(args));
}

std::string i18np(std::string_view singular, std::string_view plural, unsigned long long count,
                  std::initializer_list<std::string_view> args) {
    const std::string digits = std::to_string(count);
    // The count's digits become %1 and the caller's arguments %2 onwards: i18np("%1 record", "%1
    // records", 3) gives "3 records".
    std::vector<std::string_view> all{digits};
    all.insert(all.end(), args.begin(), args.end());
    State& s = state();
    std::unique_lock<std::mutex> lock(s.mutex);
    if (s.chosen != nullptr) {
        const PoFile::PluralTranslations& plurals = s.chosen->contents.plurals;
        if (const auto forms = plurals.find(singular); forms != plurals.end()) {
            const std::size_t form = s.chosen->plurals.formFor(count);
            // A file whose entries have fewer forms than its rule counts: the last one.
            const std::string pattern = forms->second[std::min(form, forms->second.size() - 1)];
            // The pattern was copied out under the lock, so substitution can run after unlocking.
            lock.unlock();
            return substituted(pattern, all);
        }
    }
    lock.unlock();
    // The English rule: only a count of exactly 1 takes the singular, while 0 takes the plural.
    return substituted(count == 1 ? singular : plural, all);
}

bool rightToLeft() {
    State& s = state();
    const std::lock_guard<std::mutex> lock(s.mutex);
    return s.rightToLeft;
}

}  // namespace tavimor
