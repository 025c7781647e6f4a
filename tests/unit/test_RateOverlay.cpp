/*
 * Checks when the rating prompt appears and what it remembers. Asks are counted through a
 * PreferenceStore: the third one shows the prompt, Later starts another count of three, and Rate
 * or Never ends it for good. A relaunch is played by building a second RateOverlay over the same
 * store, so whatever carries over must have come from there.
 */
#include "platform/core/Log.h"
#include "platform/store/DataFolder.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/Schema.h"
#include "services/RateOverlay.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

namespace skyhop {

namespace {

class RateOverlayTest : public ::testing::Test {
protected:
    RateOverlayTest() { log.setEcho(false); }

    static void ask(RateOverlay& prompt, int times) {
        for (int i = 0; i < times; ++i) prompt.requestShow();
    }

    TempFolder temp;
    Log log;
    // Declared last because it is built from temp and log, and members are initialised in
    // declaration order.
    PreferenceStore store{DataFolder(temp.path()), log};
};

TEST_F(RateOverlayTest, ShowsAtTheThirdAskAndThreeAsksAfterLater) {
    RateOverlay prompt(store, log);
    ask(prompt, 2);
    EXPECT_FALSE(prompt.isShown());
    ask(prompt, 1);
    EXPECT_TRUE(prompt.isShown());
    prompt.answer(RateOverlay::Answer::Later);
    ask(prompt, 2);
    EXPECT_FALSE(prompt.isShown());
    ask(prompt, 1);
    EXPECT_TRUE(prompt.isShown());
}

TEST_F(RateOverlayTest, NeverShowsAgainOnceAnsweredEvenAfterARelaunch) {
    for (const RateOverlay::Answer answer : {RateOverlay::Answer::Rate, RateOverlay::Answer::Never}) {
        // Each answer gets its own folder, so the record of the first cannot silence the prompt in
        // the second round.
        TempFolder folder;
        PreferenceStore own{DataFolder(folder.path()), log};
        {
            RateOverlay prompt(own, log);
            ask(prompt, 3);
            prompt.answer(answer);
            ask(prompt, 10);
            EXPECT_FALSE(prompt.isShown());
        }
        RateOverlay relaunched(own, log);
        ask(relaunched, 10);
        EXPECT_FALSE(relaunched.isShown());
    }
}

TEST_F(RateOverlayTest, CountsAsksAcrossLaunchesAndKeepsOutOfTheGamesKeys) {
    {
        RateOverlay prompt(store, log);
        ask(prompt, 2);
    }
    RateOverlay relaunched(store, log);
    ask(relaunched, 1);
    EXPECT_TRUE(relaunched.isShown());
    EXPECT_FALSE(store.stored("asks").has_value());
    EXPECT_FALSE(store.stored("answered").has_value());
}

// A file from a newer build is only read: the prompt counts in memory and leaves the file alone.
TEST_F(RateOverlayTest, AStoreFromANewerBuildIsNotWritten) {
    {
        Database database(store.file());
        // One above the latest known schema version makes the store opened next treat the file as
        // newer and refuse writes.
        database.execute("PRAGMA user_version = " + std::to_string(Schema::latestVersion() + 1));
    }
    {
        PreferenceStore newer{DataFolder(temp.path()), log};
        ASSERT_FALSE(newer.writable());
        RateOverlay prompt(newer, log);
        ask(prompt, 3);
        EXPECT_TRUE(prompt.isShown());
        prompt.answer(RateOverlay::Answer::Never);
    }
    Database database(store.file());
    // count(*) gives one row even for an empty table, so step() succeeds, and the 0 shows that
    // neither the three asks nor the Never answer reached the file.
    Statement rows = database.prepare("SELECT count(*) FROM rate_prompt");
    ASSERT_TRUE(rows.step());
    EXPECT_EQ(rows.columnInteger(0), 0);
}

}  // namespace

}  // namespace skyhop
