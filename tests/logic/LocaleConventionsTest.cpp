/*
 * Checks that locale conventions, taken from the environment or from locale names, reach the
 * clock's elapsed and time-of-day texts, and that a locale's time format is turned into a time
 * pattern. Each check builds a Clock on a fake wall clock fixed at 14:03:27 through textsFor and
 * compares both texts. Tests that change environment variables wrap them in ScopedEnv, so every
 * value is put back when its scope ends. Tests that need real locales skip when this machine has
 * not generated them.
 */
#include <gtest/gtest.h>
#include <locale.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "FakeWallClock.h"
#include "LocaleConventionsPosix.h"
#include "core/Clock.h"
#include "format/LocaleConventions.h"

using namespace tavimor;

namespace {

// Asks the C library for the whole locale: newlocale gives a null handle when the name is unknown
// or not generated here. A found handle is freed at once, since only its existence matters.
bool machineHasLocale(const char* name) {
    const locale_t probe = newlocale(LC_ALL_MASK, name, static_cast<locale_t>(nullptr));
    if (probe == static_cast<locale_t>(nullptr)) return false;
    freelocale(probe);
    return true;
}

// Sets an environment variable for the length of a test and puts the old value back.
class ScopedEnv {
public:
    // The old value is copied into a string before setenv runs, because the pointer from getenv
    // may no longer hold it afterwards. A null value unsets the variable for the scope.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    // Restores the variable if it existed before and otherwise removes it, so the test leaves the
    // process environment as it found it.
    ~ScopedEnv() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    // Copying is deleted so that two objects never both restore the same variable when they are
    // destroyed.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass string
    // literals.
    const char* name_;
    std::optional<std::string> old_;
};

// The texts that a set of conventions gives for 14:03:27 and 12.34 s.
std::pair<std::string, std::string> textsFor(const LocaleConventions& conventions) {
    // 12.33984375 is exact in float (3159/256). It is expected as 12.34, padded to four integer
    // digits: 0012.34 in the C locale.
    FakeWallClock wallClock;
    wallClock.set(14, 3, 27);
    Clock clock(wallClock, wallClock.monotonic(), conventions);
    return {clock.formatElapsed(12.33984375f), clock.timeOfDayText()};
}

// LC_ALL overrides every category, so an unknown name there leaves nothing to fall back on but C:
// a dot separator and 24-hour time.
TEST(LocaleConventionsTest, UnknownLocaleFallsBackToCWithoutThrowing) {
    ScopedEnv all("LC_ALL", "xx_YY.UTF-8");
    LocaleConventions conventions;
    ASSERT_NO_THROW(conventions = LocaleConventions::fromEnvironment());
    EXPECT_EQ(textsFor(conventions),
              std::make_pair(std::string("0012.34"), std::string("14:03:27")));
}

// LC_ALL is unset so that the per-category variables are read, with LANG set to en_US under them.
// In the first block LC_NUMERIC gives the German comma, while the unknown LC_TIME falls back to
// C's 14:03:27 rather than to LANG's 12-hour time. In the second block both categories take LANG,
// giving a dot and 02:03:27 PM.
TEST(LocaleConventionsTest, EachCategoryFollowsItsOwnVariableAndFallsBackAlone) {
    if (!machineHasLocale("de_DE.UTF-8")) GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    if (!machineHasLocale("en_US.UTF-8")) GTEST_SKIP() << "en_US.UTF-8 is not installed";
    ScopedEnv all("LC_ALL", nullptr);
    ScopedEnv lang("LANG", "en_US.UTF-8");
    {
        ScopedEnv numeric("LC_NUMERIC", "de_DE.UTF-8");
        ScopedEnv time("LC_TIME", "xx_YY.UTF-8");
        EXPECT_EQ(textsFor(LocaleConventions::fromEnvironment()),
                  std::make_pair(std::string("0012,34"), std::string("14:03:27")));
    }
    {
        ScopedEnv numeric("LC_NUMERIC", nullptr);
        ScopedEnv time("LC_TIME", nullptr);
        EXPECT_EQ(textsFor(LocaleConventions::fromEnvironment()),
                  std::make_pair(std::string("0012.34"), std::string("02:03:27 PM")));
    }
}

// One row of the parameterized test. PrintTo makes gtest show only the name when a case fails.
struct NamedLocaleCase {
    const char* name;
    const char* locale;
    const char* elapsed;
    const char* time;
    bool skipWhenMissing;  // a real locale that this machine may not have generated
    friend void PrintTo(const NamedLocaleCase& c, std::ostream* os) { *os << c.name; }
};

class NamedLocaleTest : public testing::TestWithParam<NamedLocaleCase> {};

TEST_P(NamedLocaleTest, GivesTheLocalesSeparatorAndTimeLayout) {
    const NamedLocaleCase& c = GetParam();
    // C and the unknown name are never skipped. C always exists, and the unknown name is meant to
    // be missing so that it tests the fallback.
    if (c.skipWhenMissing && !machineHasLocale(c.locale))
        GTEST_SKIP() << c.locale << " is not installed";
    // The same locale name is given as both arguments.
    EXPECT_EQ(textsFor(localeConventionsFromNames(c.locale, c.locale)),
              std::make_pair(std::string(c.elapsed), std::string(c.time)));
}

// The last argument turns each name field into the test's name, so names must stay unique and made
// of letters.
INSTANTIATE_TEST_SUITE_P(
    Locales, NamedLocaleTest,
    testing::Values(NamedLocaleCase{"C", "C", "0012.34", "14:03:27", false},
                    NamedLocaleCase{"German", "de_DE.UTF-8", "0012,34", "14:03:27", true},
                    NamedLocaleCase{"British", "en_GB.UTF-8", "0012.34", "14:03:27", true},
                    // %r, spelled out from the locale's 12-hour format.
                    NamedLocaleCase{"American", "en_US.UTF-8", "0012.34", "02:03:27 PM", true},
                    // U+066B ARABIC DECIMAL SEPARATOR, two bytes in UTF-8.
                    NamedLocaleCase{"Pashto", "ps_AF.UTF-8", "0012\u066B34", "14:03:27", true},
                    // %OH:%OM:%OS: the alternative-digit modifiers are dropped.
                    NamedLocaleCase{"Persian", "fa_IR.UTF-8", "0012.34", "14:03:27", true},
                    NamedLocaleCase{"Unknown", "xx_YY.UTF-8", "0012.34", "14:03:27", false}),
    [](const testing::TestParamInfo<NamedLocaleCase>& info) { return info.param.name; });

// A locale's T_FMT made a time pattern, for the formats a locale file may hold, however odd.
struct StrftimeCase {
    const char* name;
    const char* format;
    const char* pattern;
    friend void PrintTo(const StrftimeCase& c, std::ostream* os) { *os << c.name; }
};

class StrftimeTest : public testing::TestWithParam<StrftimeCase> {};

// The second argument is a 12-hour format, passed the same in every case. The cases expect a date
// field like %a to be dropped with its neighbours kept, an unknown conversion to become literal
// text after an escaped percent, and %T to be spelled out as %H:%M:%S.
TEST_P(StrftimeTest, GivesTheTimePattern) {
    EXPECT_EQ(timePatternFromStrftime(GetParam().format, "%I:%M:%S %p"), GetParam().pattern);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, StrftimeTest,
    testing::Values(StrftimeCase{"DateFieldDropped", "%H:%M:%S %a", "%H:%M:%S "},
                    // Found by fuzzing: the lead byte went, its continuation byte stayed.
                    StrftimeCase{"CharacterAfterPercentAsStrftimePrintsIt", "%H:%M:%S %\u0635",
                                 "%H:%M:%S %%\u0635"},
                    StrftimeCase{"WithFlagAndModifier", "%-O\u0635%T", "%%-O\u0635%H:%M:%S"}),
    [](const testing::TestParamInfo<StrftimeCase>& info) { return info.param.name; });

}  // namespace
