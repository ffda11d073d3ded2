// The user's language setting to the program's translation: POSIX environments and Windows
// language lists, with English as the fallback.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/Catalogue.h"
#include "text/LanguageChoice.h"
#include "text/TextDirection.h"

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
        {"", "", "", "pt_PT.UTF-8", "pt_BR"},                     // Portugal's takes Brazil's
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

// The two rules beyond language and region, over a set of translations like the program's.
TEST(LanguageChoiceTest, PortugueseAndChineseVariants) {
    const std::vector<std::string> available{"ar", "de", "fr", "ja", "pt_BR", "zh_CN"};
    const std::vector<std::string> withTraditional{"de", "pt_BR", "zh_CN", "zh_TW"};
    const struct {
        std::vector<std::string> preferred;
        const std::vector<std::string>* available;
        const char* chosen;
    } cases[] = {
        {{"pt"}, &available, "pt_BR"},
        {{"pt_PT.UTF-8"}, &available, "pt_BR"},
        {{"pt-PT"}, &available, "pt_BR"},
        {{"pt_AO"}, &available, "pt_BR"},
        {{"pt_BR.UTF-8"}, &available, "pt_BR"},
        {{"PT-br"}, &available, "pt_BR"},
        {{"zh_CN.UTF-8"}, &available, "zh_CN"},
        {{"zh"}, &available, "zh_CN"},
        {{"zh_SG"}, &available, "zh_CN"},
        {{"zh-Hans-CN"}, &available, "zh_CN"},
        {{"zh-Hans-HK"}, &available, "zh_CN"},  // Simplified, wherever it is written
        {{"zh_TW.UTF-8"}, &available, ""},      // Traditional never takes Simplified
        {{"zh_HK"}, &available, ""},
        {{"zh_MO"}, &available, ""},
        {{"zh-TW"}, &available, ""},
        {{"zh-Hant"}, &available, ""},
        {{"zh_Hant"}, &available, ""},
        {{"zh-Hant-TW"}, &available, ""},
        {{"zh-Hant-CN"}, &available, ""},
        {{"zh-HANT-hk"}, &available, ""},
        {{"zh_TW", "ja_JP"}, &available, "ja"},  // but the next preference
        {{"zh-Hant-TW", "zh-Hans-CN"}, &available, "zh_CN"},
        {{"zh_TW"}, &withTraditional, "zh_TW"},
        {{"zh_HK"}, &withTraditional, "zh_TW"},
        {{"zh-Hant-HK"}, &withTraditional, "zh_TW"},
        {{"zh-Hant"}, &withTraditional, "zh_TW"},
        {{"zh-CN"}, &withTraditional, "zh_CN"},
        {{"zh"}, &withTraditional, "zh_CN"},
        {{"ar_EG.UTF-8"}, &available, "ar"},
        {{"sr-Latn-RS", "fr-CA"}, &available, "fr"},
    };
    for (const auto& c : cases) {
        std::string list;
        for (const std::string& name : c.preferred) list += name + " ";
        EXPECT_EQ(LanguageChoice::choose(c.preferred, *c.available), c.chosen) << list;
    }
    // As LANGUAGE lists them on Linux, too.
    EXPECT_EQ(
        LanguageChoice::choose(
            LanguageChoice::fromPosixEnvironment("zh_TW:ja", "", "", "zh_TW.UTF-8"), available),
        "ja");
    EXPECT_EQ(
        LanguageChoice::choose(
            LanguageChoice::fromPosixEnvironment("pt_PT:pt", "", "", "pt_PT.UTF-8"), available),
        "pt_BR");
}

// Which languages the menus, dialogs and the notice turn right to left for.
TEST(TextDirectionTest, RightToLeftLanguages) {
    const struct {
        const char* language;
        bool rightToLeft;
    } cases[] = {
        {"ar", true},       {"ar_EG", true}, {"AR-sa", true}, {"he", true},     {"fa_IR", true},
        {"ur", true},       {"ckb", true},   {"ug", true},    {"yi", true},     {"en", false},
        {"de", false},      {"fr", false},   {"ja", false},   {"zh_CN", false}, {"pt_BR", false},
        {"ru", false},      {"tr", false},   {"", false},     {"a", false},     {"arn", false},
        {"ar.UTF-8", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextDirection::isRightToLeft(c.language), c.rightToLeft) << c.language;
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
    EXPECT_FALSE(rightToLeft());
    EXPECT_EQ(chooseLanguage({"fr_FR.UTF-8"}), "fr");
    EXPECT_EQ(i18n("Copy as CSV"), "Copier au format CSV");
    EXPECT_EQ(chooseLanguage({"fi_FI.UTF-8"}), "en");  // no Finnish catalogue
    EXPECT_EQ(i18n("Copy as CSV"), "Copy as CSV");
    EXPECT_EQ(englishKey, "Copy as CSV");  // handed-out texts outlive a change of language
}

}  // namespace

namespace {

// A text that holds a count, in English and in German: the count is %1, the rest follow.
TEST(CatalogueTest, PluralTextsTakeTheCount) {
    const char* singular = "of %1 stopwatch, the one started last (process %2) pressed %3";
    const char* plural = "of %1 stopwatches, the one started last (process %2) pressed %3";
    ASSERT_EQ(chooseLanguage({"C"}), "en");
    EXPECT_EQ(i18np(singular, plural, 1, {"7", "Start"}),
              "of 1 stopwatch, the one started last (process 7) pressed Start");
    EXPECT_EQ(i18np(singular, plural, 0, {"7", "Start"}),
              "of 0 stopwatches, the one started last (process 7) pressed Start");
    EXPECT_EQ(i18np("%1%% of %2", "%1%% of %2", 12, {"x"}), "12% of x");
    EXPECT_EQ(i18np("a text no translation has", "%1 texts", 2), "2 texts");
    ASSERT_EQ(chooseLanguage({"de_DE.UTF-8"}), "de");
    EXPECT_EQ(i18np(singular, plural, 1, {"7", "Start"}),
              "von 1 Stoppuhr hat die zuletzt gestartete (Prozess 7) Start gedr\u00fcckt");
    EXPECT_EQ(i18np(singular, plural, 3, {"7", "Stopp"}),
              "von 3 Stoppuhren hat die zuletzt gestartete (Prozess 7) Stopp gedr\u00fcckt");
    EXPECT_EQ(i18np("a text no translation has", "%1 texts", 1), "a text no translation has");
    chooseLanguage({"C"});
}

}  // namespace
