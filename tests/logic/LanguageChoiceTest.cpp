// The user's language setting to the program's translation: POSIX environments and Windows
// language lists, with English as the fallback.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/Catalogue.h"
#include "text/LanguageChoice.h"

using namespace tavimor;

namespace {

struct PosixCase {
    const char* language;  // LANGUAGE
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    const char* chosen;  // empty: English
};

TEST(LanguageChoiceTest, PosixEnvironment) {
    const std::vector<std::string> available{"de", "pt_BR"};
    const PosixCase cases[] = {
        {"", "", "", "de_DE.UTF-8", "de"},
        {"", "", "", "de_AT", "de"},                  // a region without a file of its own
        {"", "", "", "de_CH.ISO-8859-1@euro", "de"},  // encoding and modifier ignored
        {"de:en", "", "", "en_US.UTF-8", "de"},       // LANGUAGE first
        {"en:de", "", "", "de_DE.UTF-8", ""},         // English asked for first
        {"fr:de", "", "", "fr_FR.UTF-8", "de"},       // no French: the next one
        {"", "", "", "en_US.UTF-8", ""},
        {"", "", "", "fr_FR.UTF-8", ""},  // no French at all: English
        {"", "", "", "C", ""},
        {"", "", "", "POSIX", ""},
        {"", "", "", "C.UTF-8", ""},
        {"", "", "", "", ""},                // nothing set is the C locale
        {"de", "", "", "", ""},              // and then LANGUAGE is ignored
        {"de", "C", "", "de_DE.UTF-8", ""},  // LC_ALL=C asks for the plain program
        {"de", "", "", "C.UTF-8", "de"},     // C.UTF-8 does not, as in gettext
        {"", "de_DE.UTF-8", "en_US.UTF-8", "fr_FR.UTF-8", "de"},  // LC_ALL before the rest
        {"", "", "de_DE.UTF-8", "en_US.UTF-8", "de"},             // LC_MESSAGES before LANG
        {"", "", "", "pt_BR.UTF-8", "pt_BR"},                     // a region with a file of its own
        {"", "", "", "pt_PT.UTF-8", ""},                          // neither pt_PT nor pt
        {"::de::", "", "", "en_US.UTF-8", "de"},                  // empty list entries
    };
    for (const PosixCase& c : cases) {
        const std::vector<std::string> preferences =
            LanguageChoice::fromPosixEnvironment(c.language, c.lcAll, c.lcMessages, c.lang);
        EXPECT_EQ(LanguageChoice::choose(preferences, available), c.chosen)
            << "LANGUAGE=" << c.language << " LC_ALL=" << c.lcAll << " LC_MESSAGES=" << c.lcMessages
            << " LANG=" << c.lang;
    }
}

TEST(LanguageChoiceTest, WindowsLanguageLists) {
    const std::vector<std::string> available{"de"};
    const struct {
        std::vector<std::string> preferred;
        const char* chosen;
    } cases[] = {
        {{"de-DE"}, "de"},
        {{"DE-at"}, "de"},
        {{"fr-FR", "de-DE"}, "de"},
        {{"en-GB", "de-DE"}, ""},
        {{"fr-FR"}, ""},
        {{"zh-Hans-CN"}, ""},
        {{}, ""},
    };
    for (const auto& c : cases) {
        std::string list;
        for (const std::string& name : c.preferred) list += name + " ";
        EXPECT_EQ(LanguageChoice::choose(c.preferred, available), c.chosen) << list;
    }
}

// The translations built into the program: German is there, and choosing it changes i18n().
TEST(CatalogueTest, ChosenLanguageTranslatesAndFallsBack) {
    const std::vector<std::string> languages = translatedLanguages();
    EXPECT_NE(std::find(languages.begin(), languages.end(), "de"), languages.end());

    const std::string& englishKey = i18n("Copy as CSV");
    EXPECT_EQ(chooseLanguage({"de_DE.UTF-8"}), "de");
    EXPECT_EQ(i18n("Copy as CSV"), "Als CSV kopieren");
    EXPECT_EQ(i18n("A text no translation has"), "A text no translation has");
    EXPECT_EQ(i18n("cannot write the journal %1", {"/tmp/j"}),
              "das Journal /tmp/j lässt sich nicht schreiben");
    EXPECT_EQ(chooseLanguage({"fr_FR.UTF-8"}), "en");
    EXPECT_EQ(i18n("Copy as CSV"), "Copy as CSV");
    EXPECT_EQ(englishKey, "Copy as CSV");  // handed-out texts outlive a change of language
}

}  // namespace
