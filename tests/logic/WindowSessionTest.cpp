// The window's session as both windows drive it, with fake views: the start's command, the
// journal's reports and the offer of an earlier run reach the views on the window's thread,
// once each, and a run of this session takes the offer away.

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "FakeWallClock.h"
#include "RecordingControls.h"
#include "TempFolder.h"
#include "core/Clock.h"
#include "format/LocaleConventions.h"
#include "journal/Journal.h"
#include "session/WindowSession.h"

using namespace tavimor;

namespace {

using Button = Form1Controls::Button;

// The notice as a list of what it was told.
struct FakeNotice final : NoticeView {
    void journalStopped(const std::string& cause) override { told.push_back("stopped " + cause); }
    void journalKeptAgain() override { told.push_back("kept again"); }
    void runOffered(const std::string& text) override { told.push_back("offered " + text); }
    void runWithdrawn() override { told.push_back("withdrawn"); }
    void inform(const std::string& text) override { told.push_back("inform " + text); }
    std::vector<std::string> told;
};

// A window without controls: the session, its views, and the wake of its thread, which a test
// waits for instead of a time.
struct Window {
    explicit Window(std::optional<RunOffer::Offer> found = std::nullopt)
        : clock(wallClock, wallClock.monotonic(), LocaleConventions{}),
          session(controls, clock,
                  {.notice = notice,
                   .journalFolder = [this](const std::string& f) { folders.push_back(f); },
                   .lookEnded = [this](bool offered) { looks.push_back(offered); }}) {
        wallClock.set(14, 3, 0);
        session.setWake([this] {
            if (!woken.exchange(true)) wake.set_value();
        });
        session.setReportLine([this](std::string_view line) { lines.emplace_back(line); });
        session.continuation().setFinder(
            [found](const std::string&, const std::string&) { return found; });
    }
    // Waits until another thread has handed the window something, then delivers it.
    void deliverWhenWoken() {
        wake.get_future().wait();
        session.deliver();
    }
    static CommandLine::Outcome commandLine(const std::string& folder,
                                            std::optional<RemoteCommand> command = {}) {
        CommandLine::Outcome outcome;
        outcome.journalFolder = folder;
        outcome.command = command;
        return outcome;
    }

    FakeWallClock wallClock;
    Clock clock;
    RecordingControls controls;
    FakeNotice notice;
    std::vector<std::string> folders;
    std::vector<bool> looks;
    std::vector<std::string> lines;
    std::promise<void> wake;
    std::atomic<bool> woken{false};
    WindowSession session;
};

RunOffer::Offer anOffer() {
    RunOffer::Offer offer;
    offer.journalName = "tavimor-20261213-140000.log";
    offer.run.records.resize(2);
    return offer;
}

}  // namespace

// What the program does once the window exists, by the command it was started with.
struct OpenCase {
    const char* name;
    bool journalOn;
    std::optional<RemoteCommand> command;
    bool running;      // after open()
    bool startRecord;  // the journal holds a START
};

void PrintTo(const OpenCase& c, std::ostream* out) { *out << c.name; }

class OpenTest : public testing::TestWithParam<OpenCase> {};

TEST_P(OpenTest, LoadsThenCarriesOutTheStartsCommand) {
    const OpenCase& c = GetParam();
    const TempFolder folder;
    Window window;
    CommandLine::Outcome outcome = Window::commandLine(folder.str(), c.command);
    outcome.journalOn = c.journalOn;
    window.session.open(outcome);

    EXPECT_TRUE(window.controls.shown);  // Form_Load ran
    EXPECT_EQ(window.session.state().running(), c.running);
    EXPECT_EQ(window.session.journal() != nullptr, c.journalOn);
    // The log menu learns the folder to open only where a journal keeps the records.
    EXPECT_EQ(window.folders,
              c.journalOn ? std::vector<std::string>{folder.str()} : std::vector<std::string>{});
    window.session.endSession();
    // A session that records nothing leaves no journal; --no-journal leaves none at all.
    const Journal* journal = window.session.journal();
    const std::string text = journal != nullptr && !journal->filePath().empty()
                                 ? TempFolder::read(journal->filePath())
                                 : std::string();
    EXPECT_EQ(text.find("        START     ") != std::string::npos, c.startRecord) << text;
    if (!c.journalOn) {
        EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
    }
}

INSTANTIATE_TEST_SUITE_P(
    WindowSession, OpenTest,
    testing::Values(OpenCase{"plain", true, std::nullopt, false, false},
                    OpenCase{"start", true, RemoteCommand::Start, true, true},
                    OpenCase{"startWithoutJournal", false, RemoteCommand::Start, true, false},
                    OpenCase{"split", true, RemoteCommand::Split, false, false}),
    [](const testing::TestParamInfo<OpenCase>& info) { return std::string(info.param.name); });

// The look ends on its own thread; the offer shows only once the window's thread delivers it,
// and a run of this session takes it away, from the notice and the menu alike.
TEST(WindowSessionTest, AnOfferShowsOnTheWindowsThreadAndGoesWithANewRun) {
    const TempFolder folder;
    Window window(anOffer());
    window.session.open(Window::commandLine(folder.str()));
    window.deliverWhenWoken();
    ASSERT_EQ(window.notice.told.size(), 1u);
    EXPECT_EQ(window.notice.told[0].rfind("offered ", 0), 0u) << window.notice.told[0];
    EXPECT_EQ(window.looks, std::vector<bool>{true});
    EXPECT_TRUE(window.session.offered());

    window.session.press(Button::Start, PressedBy::Key);
    EXPECT_EQ(window.notice.told.back(), "withdrawn");
    EXPECT_FALSE(window.session.offered());
    window.session.deliver();  // nothing more was handed over
    EXPECT_EQ(window.looks.size(), 1u);
}

// A window opened by --continue where no run is left: it says so, and offers nothing.
TEST(WindowSessionTest, ContinueWithNoRunSaysSo) {
    const TempFolder folder;
    Window window;
    window.session.open(Window::commandLine(folder.str(), RemoteCommand::Continue));
    window.deliverWhenWoken();
    EXPECT_FALSE(window.session.state().running());
    ASSERT_FALSE(window.notice.told.empty());
    EXPECT_EQ(window.notice.told.back(), "inform There is no run to continue.");
    EXPECT_EQ(window.looks, std::vector<bool>{false});
}

// A folder that cannot be made (under a regular file): told once, in the notice and on
// standard error, on the window's thread; the watch goes on without a journal's offer.
TEST(WindowSessionTest, AJournalThatCannotKeepRecordsIsToldOnce) {
    const TempFolder folder;
    const std::string plain = (folder.path() / "plain").string();
    std::ofstream(plain) << "";
    Window window;
    window.session.open(Window::commandLine(plain + "/tavimor", RemoteCommand::Start));
    EXPECT_TRUE(window.notice.told.empty());  // nothing before the window's thread delivers
    window.deliverWhenWoken();
    ASSERT_EQ(window.notice.told.size(), 1u);
    EXPECT_EQ(window.notice.told[0].rfind("stopped ", 0), 0u) << window.notice.told[0];
    EXPECT_NE(window.notice.told[0].find(plain), std::string::npos) << window.notice.told[0];
    ASSERT_EQ(window.lines.size(), 1u);
    EXPECT_NE(window.lines[0].find("records are not kept on disk"), std::string::npos)
        << window.lines[0];
    EXPECT_TRUE(window.session.state().running());
    EXPECT_TRUE(window.looks.empty());  // no journal on: no look for a run
}
