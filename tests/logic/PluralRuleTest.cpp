// The plural rules of translation files: real languages' Plural-Forms against the forms their
// grammars give, and headers that are not rules at all.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/EmbeddedCatalogues.h"
#include "text/PluralRule.h"
#include "text/PoFile.h"

using namespace tavimor;

namespace {

// The counts of every table below, in this order.
constexpr unsigned long long kCounts[] = {0,  1,  2,  3,   4,   5,   10,  11,  12,  14,     21,
                                          22, 25, 99, 100, 101, 102, 103, 111, 112, 1000000};

TEST(PluralRuleTest, RealLanguagesRules) {
    const struct {
        const char* language;
        const char* pluralForms;  // as the language's file states it
        std::size_t forms;
        std::vector<std::size_t> expected;  // the form of each of kCounts
    } cases[] = {
        {"ar",
         "nplurals=6; plural=n==0 ? 0 : n==1 ? 1 : n==2 ? 2 : n%100>=3 && n%100<=10 ? 3 : "
         "n%100>=11 ? 4 : 5;",
         6,
         {0, 1, 2, 3, 3, 3, 3, 4, 4, 4, 4, 4, 4, 4, 5, 5, 5, 3, 4, 4, 5}},
        {"ru",
         "nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || "
         "n%100>=20) ? 1 : 2);",
         3,
         {2, 0, 1, 1, 1, 2, 2, 2, 2, 2, 0, 1, 2, 2, 2, 0, 1, 1, 2, 2, 2}},
        {"pl",
         "nplurals=3; plural=(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);",
         3,
         {2, 0, 1, 1, 1, 2, 2, 2, 2, 2, 2, 1, 2, 2, 2, 2, 1, 1, 2, 2, 2}},
        {"cs", "nplurals=3; plural=(n==1) ? 0 : (n>=2 && n<=4) ? 1 : 2;", 3, {2, 0, 1, 1, 1, 2, 2,
                                                                              2, 2, 2, 2, 2, 2, 2,
                                                                              2, 2, 2, 2, 2, 2, 2}},
        {"ja", "nplurals=1; plural=0;", 1, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                            0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"fr", "nplurals=2; plural=(n > 1);", 2, {0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1,
                                                  1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
        {"de", "nplurals=2; plural=(n != 1);", 2, {1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1,
                                                   1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
        // Spelt as editors write it: blanks anywhere, no last semicolon, the other order.
        {"ru, spaced",
         " plural = ( n % 10 == 1 && n % 100 != 11 ) ? 0 : ( n % 10 >= 2 && n % 10 <= 4 && "
         "( n % 100 < 10 || n % 100 >= 20 ) ) ? 1 : 2 ; nplurals = 3",
         3,
         {2, 0, 1, 1, 1, 2, 2, 2, 2, 2, 0, 1, 2, 2, 2, 0, 1, 1, 2, 2, 2}},
    };
    for (const auto& c : cases) {
        const std::optional<PluralRule> rule = PluralRule::parse(c.pluralForms);
        ASSERT_TRUE(rule.has_value()) << c.language;
        EXPECT_EQ(rule->forms(), c.forms) << c.language;
        std::vector<std::size_t> forms;
        for (const unsigned long long n : kCounts) forms.push_back(rule->formFor(n));
        EXPECT_EQ(forms, c.expected) << c.language;
    }
    // The rule without a file's is English's.
    EXPECT_EQ(PluralRule().forms(), 2u);
    EXPECT_EQ(PluralRule().formFor(1), 0u);
    EXPECT_EQ(PluralRule().formFor(0), 1u);
}

TEST(PluralRuleTest, OperatorsAsInC) {
    const struct {
        const char* expression;
        unsigned long long n;
        std::size_t form;
    } cases[] = {
        {"n == 2 || n == 3 && 0", 2, 1},  // && binds tighter than ||
        {"1 + 2 * 3 - 7", 0, 0},
        {"n / 3", 7, 2},
        {"n % 0", 5, 0},  // division by zero gives 0
        {"n / 0", 5, 0},
        {"!n", 0, 1},
        {"!!n", 5, 1},
        {"n != 1", 1, 0},
        {"n<2?0:n<5?1:2", 4, 1},  // ?: groups from the right
        {"(n<2?0:n<5)?1:2", 4, 1},
        {"n - 5", 3, 0},  // wraps around to a form beyond the last: the first
        {"n", 7, 0},      // beyond the last form: the first
        {"99999999999999999999999 > n", 18446744073709551615ull, 0},  // saturates at the top
    };
    for (const auto& c : cases) {
        const std::optional<PluralRule> rule =
            PluralRule::parse(std::string("nplurals=3; plural=") + c.expression + ";");
        ASSERT_TRUE(rule.has_value()) << c.expression;
        EXPECT_EQ(rule->formFor(c.n), c.form) << c.expression << " with n=" << c.n;
    }
}

TEST(PluralRuleTest, RefusesWhatIsNoRule) {
    const std::string deep = std::string(200, '(') + "n" + std::string(200, ')');
    std::string chain = "n";
    for (int i = 0; i < 100; ++i) chain += "+n";  // short, but a tree 101 levels deep
    std::string nots(300, '!');
    const std::string cases[] = {
        "",
        "plural=n != 1;",          // no nplurals
        "nplurals=2;",             // no plural
        "nplurals=0; plural=0;",   // no forms
        "nplurals=17; plural=0;",  // more than any language has
        "nplurals=x; plural=0;",
        "nplurals=2 3; plural=0;",
        "nplurals=2; plural=;",
        "nplurals=2; plural=n !=;",
        "nplurals=2; plural=(n != 1;",
        "nplurals=2; plural=n != 1);",
        "nplurals=2; plural=n ? 1;",
        "nplurals=2; plural=n = 1;",
        "nplurals=2; plural=n & 1;",
        "nplurals=2; plural=m != 1;",
        "nplurals=2; plural=n != 1 2;",
        "nplurals=2; plural=" + deep + ";",
        "nplurals=2; plural=" + chain + ";",
        "nplurals=2; plural=" + nots + "n;",
        "nplurals=2; plural=" + std::string(PluralRule::kMaxLength + 1, ' ') + "n;",
    };
    for (const std::string& pluralForms : cases) {
        EXPECT_FALSE(PluralRule::parse(pluralForms).has_value()) << pluralForms.substr(0, 80);
    }
}

// Every translation built into the program states a rule the program reads, and each of its
// texts with a count has as many forms as the rule.
TEST(PluralRuleTest, EveryBuiltInLanguageHasARuleThatReads) {
    for (const EmbeddedCatalogue& catalogue : embeddedCatalogues()) {
        const PoFile::Contents contents = PoFile::read(catalogue.po);
        const std::optional<PluralRule> rule = PluralRule::parse(contents.pluralForms);
        ASSERT_TRUE(rule.has_value()) << catalogue.language << ": " << contents.pluralForms;
        for (const auto& [english, forms] : contents.plurals) {
            EXPECT_EQ(forms.size(), rule->forms()) << catalogue.language << ": " << english;
        }
    }
}

}  // namespace
