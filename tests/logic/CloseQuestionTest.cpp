// When closing the window asks first, and what it asks.

#include <gtest/gtest.h>

#include "journal/CloseQuestion.h"

namespace tavimor {
namespace {

using Closing = CloseQuestion::Closing;
using Pending = CloseQuestion::Pending;

// One row of the table: a name that is streamed into each failure message, how the window is
// closing, what is pending, and the text expected.
struct Case {
    const char* name;
    Closing how;
    Pending pending;
    const char* asked;  // null: no question
};

TEST(CloseQuestionTest, AsksOnlyTheUserAndOnlyForRecordsNotOnDisk) {
    const TimeOfDay since{9, 5, 7};
    const Case cases[] = {
        {"nothing pending", Closing::ByUser, {}, nullptr},
        {"pending, the user closes",
         Closing::ByUser,
         {true, since},
         "The records since 09:05:07 are not on disk. If the window closes now, they are lost."},
        {"pending, no time known",
         Closing::ByUser,
         {true, std::nullopt},
         "Some records are not on disk. If the window closes now, they are lost."},
        {"pending, the session ends", Closing::SessionEnd, {true, since}, nullptr},
        {"nothing pending, the session ends", Closing::SessionEnd, {}, nullptr},
    };
    // Each row is checked on its own, so one failing row still lets the rest run and report.
    for (const Case& c : cases) {
        const std::optional<std::string> question = CloseQuestion::question(c.how, c.pending);
        if (c.asked == nullptr) {
            EXPECT_FALSE(question) << c.name;
        } else {
            // value_or turns a missing question into a plain text mismatch showing "(none)", where
            // value() would throw instead.
            EXPECT_EQ(question.value_or("(none)"), c.asked) << c.name;
        }
    }
    // A null argument to pendingOf reports nothing pending.
    EXPECT_FALSE(CloseQuestion::pendingOf(nullptr).any);
}

}  // namespace
}  // namespace tavimor
