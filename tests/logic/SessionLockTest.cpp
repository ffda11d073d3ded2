#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "TempFolder.h"
#include "journal/SessionLock.h"

using namespace tavimor;

namespace {

// One session's lock keeps every other taker out until it is let go; a file left behind by a
// session that is gone is taken again; without a file nobody holds it.
TEST(SessionLockTest, OneHolderAtATime) {
    const TempFolder folder;
    const std::string path =
        SessionLock::pathFor((folder.path() / "tavimor-20261213-140300.log").string());
    EXPECT_FALSE(SessionLock::heldElsewhere(path));
    EXPECT_FALSE(std::filesystem::exists(path)) << "looking made no file";
    {
        SessionLock session = SessionLock::take(path);
        ASSERT_TRUE(session.held());
        EXPECT_TRUE(SessionLock::heldElsewhere(path));
        const SessionLock second = SessionLock::take(path);
        EXPECT_FALSE(second.held()) << "a second window claims the same run";
        SessionLock moved = std::move(session);
        EXPECT_TRUE(moved.held());
        EXPECT_TRUE(SessionLock::heldElsewhere(path));
    }
    // Let go without removing the file, as a killed program's lock is.
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_FALSE(SessionLock::heldElsewhere(path));
    SessionLock again = SessionLock::take(path);
    ASSERT_TRUE(again.held());
    again.releaseAndRemove();
    EXPECT_FALSE(again.held());
    EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
