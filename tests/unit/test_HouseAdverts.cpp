/*
 * Drives the advert service by handing it slices of time through update, so seconds of loading and
 * showing pass without waiting. A service first has to initialise and load its placements; tests
 * that are only about showing skip both by holding everything ready. Listeners hear nothing until
 * the next update, which is why tests often call update with no time before they read their notes.
 * The store belongs to the fixture, so a second service built on it stands for a relaunch.
 */
#include "platform/core/Log.h"
#include "platform/store/DataFolder.h"
#include "platform/store/PreferenceStore.h"
#include "services/HouseAdverts.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace skyhop {

namespace {

// Writes down every notification it hears, one word each.
struct Notes : AdvertListener {
    std::vector<std::string> heard;
    void onAdvertReady(std::string_view placement) override { heard.push_back("ready " + std::string(placement)); }
    // The message is dropped, so the tests depend on an error being reported but not on its
    // wording.
    void onAdvertError(std::string_view) override { heard.push_back("error"); }
    void onAdvertStarted(std::string_view placement) override { heard.push_back("started " + std::string(placement)); }
    void onAdvertFinished(std::string_view placement, ShowResult result) override {
        const char* how = result == ShowResult::Finished ? "finished" : result == ShowResult::Skipped ? "skipped" : "failed";
        heard.push_back(std::string(how) + " " + std::string(placement));
    }
};

class HouseAdvertsTest : public ::testing::Test {
protected:
    HouseAdvertsTest() { log.setEcho(false); }

    // Initialisation after 1 s, each placement loaded 2 s later, adverts of 5 s.
    HouseAdverts make() { return HouseAdverts(store, log, {1.0f, 2.0f, 5.0f}); }

    static void run(HouseAdverts& adverts, float seconds) {
        // Adding 0.1f repeatedly is not exact. The small margin keeps a sum just short of the end
        // from causing an extra step, so 0.9 seconds are nine steps.
        for (float t = 0.0f; t < seconds - 1e-4f; t += 0.1f) adverts.update(0.1f);
    }

    TempFolder temp;
    Log log;
    PreferenceStore store{DataFolder(temp.path()), log};
    Notes notes;
};

TEST_F(HouseAdvertsTest, InitialisesAfterItsDelayAndLoadsEachPlacementAfterTheLoadDelay) {
    HouseAdverts adverts = make();
    adverts.addListener(notes);
    adverts.initialize("1234567", false);
    // The stops lie close around the two moments that matter: 0.9 and 1.1 around initialisation at
    // 1 second, 2.9 and 3.2 around the end of loading at about 3.
    run(adverts, 0.9f);
    EXPECT_FALSE(adverts.isInitialized());
    run(adverts, 0.2f);
    EXPECT_TRUE(adverts.isInitialized());
    EXPECT_FALSE(adverts.isReady("rewardedVideo"));
    run(adverts, 1.8f);
    EXPECT_FALSE(adverts.isReady("rewardedVideo"));
    run(adverts, 0.3f);
    EXPECT_TRUE(adverts.isReady("rewardedVideo"));
    EXPECT_TRUE(adverts.isReady());
    // Only this entry is counted, since the default placement becomes ready too and may add notes
    // of its own.
    EXPECT_EQ(std::count(notes.heard.begin(), notes.heard.end(), "ready rewardedVideo"), 1);
}

TEST_F(HouseAdvertsTest, ARepeatedInitialisationDoesNotStartOver) {
    HouseAdverts adverts = make();
    adverts.initialize("1234567", false);
    run(adverts, 0.6f);
    adverts.initialize("1234567", false);
    // This makes 1.1 seconds since the first call. Had the second call restarted the delay,
    // initialisation would not come before 1.6.
    run(adverts, 0.5f);
    EXPECT_TRUE(adverts.isInitialized());
}

TEST_F(HouseAdvertsTest, NotificationsArriveOnlyAtTheNextUpdate) {
    HouseAdverts adverts = make();
    adverts.holdEverythingReady();
    adverts.addListener(notes);
    adverts.show("rewardedVideo");
    EXPECT_TRUE(notes.heard.empty());
    adverts.endShowing(ShowResult::Skipped);
    EXPECT_TRUE(notes.heard.empty());
    // No time needs to pass: the update delivers what has been waiting, in the order it happened.
    adverts.update(0.0f);
    EXPECT_EQ(notes.heard, (std::vector<std::string>{"started rewardedVideo", "skipped rewardedVideo"}));
}

TEST_F(HouseAdvertsTest, AnAdvertWatchedToTheEndFinishesAndClosingEarlySkipsIt) {
    struct Case {
        float watched;
        bool close;
        const char* heard;
    };
    // The adverts last 5 seconds, so 5.1 reaches the end and 2.0 does not. In the last case close
    // comes after the end and must neither turn the result into a skip nor report a second one.
    for (const Case& c : {Case{5.1f, false, "finished "}, Case{2.0f, true, "skipped "}, Case{5.1f, true, "finished "}}) {
        HouseAdverts adverts = make();
        adverts.holdEverythingReady();
        // Each case has its own notes, so the count of results below does not include earlier
        // cases.
        Notes heard;
        adverts.addListener(heard);
        adverts.show();
        run(adverts, c.watched);
        if (c.close) adverts.close();
        adverts.update(0.0f);
        EXPECT_FALSE(adverts.isShowing()) << c.watched;
        EXPECT_EQ(heard.heard.back(), c.heard) << c.watched;
        EXPECT_EQ(std::count(heard.heard.begin(), heard.heard.end(), c.heard), 1) << c.watched;
    }
}

TEST_F(HouseAdvertsTest, AnAdvertNotReadyFailsAndIsNotCountedAsShown) {
    HouseAdverts adverts = make();
    adverts.holdEverythingReady();
    // Only this placement is taken back, after everything was made ready. The show then reports
    // the error first and the failed result second.
    adverts.setReady("rewardedVideo", false);
    adverts.addListener(notes);
    adverts.show("rewardedVideo");
    adverts.update(0.0f);
    EXPECT_FALSE(adverts.isShowing());
    EXPECT_EQ(adverts.shownCount("rewardedVideo"), 0);
    EXPECT_EQ(notes.heard, (std::vector<std::string>{"error", "failed rewardedVideo"}));
}

TEST_F(HouseAdvertsTest, AShownPlacementLoadsAgainBeforeItIsReadyOnceMore) {
    HouseAdverts adverts = make();
    adverts.initialize("1234567", false);
    run(adverts, 3.1f);
    adverts.show();
    // Showing uses up the loaded advert at once. The next load runs from the show and not from its
    // end: after 2.1 seconds the placement is ready again, although the advert lasts 5.
    EXPECT_FALSE(adverts.isReady());
    run(adverts, 2.1f);
    EXPECT_TRUE(adverts.isReady());
    EXPECT_EQ(adverts.shownCount(PlacementAdverts::defaultPlacement), 1);
}

TEST_F(HouseAdvertsTest, ARemovedListenerHearsNothingMore) {
    HouseAdverts adverts = make();
    adverts.holdEverythingReady();
    adverts.addListener(notes);
    adverts.show();
    // The start of the advert is already waiting to be delivered at this point, and even that must
    // not reach the removed listener.
    adverts.removeListener(notes);
    adverts.update(0.0f);
    EXPECT_TRUE(notes.heard.empty());
}

TEST_F(HouseAdvertsTest, TheBannerShowsOnlyOnceInitialisedAndStaysUntilHidden) {
    HouseAdverts adverts = make();
    // Before initialisation the request shows nothing, so it is made again once the service is
    // initialised.
    adverts.showBanner("banner");
    EXPECT_FALSE(adverts.bannerShown());
    adverts.setInitialized(true);
    adverts.showBanner("banner");
    // Unlike an advert, the banner has no running time that ends it; only hiding takes it down.
    run(adverts, 3.0f);
    EXPECT_TRUE(adverts.bannerShown());
    adverts.hideBanner();
    EXPECT_FALSE(adverts.bannerShown());
    adverts.showBanner("banner");
    EXPECT_TRUE(adverts.bannerShown());
}

TEST_F(HouseAdvertsTest, TheHouseAdvertTurnsWithEveryShowAcrossLaunches) {
    int first = 0;
    {
        HouseAdverts adverts = make();
        adverts.holdEverythingReady();
        adverts.show();
        // The first number is read and not assumed, so the test only fixes that each show, of
        // whichever placement, moves on by one.
        first = adverts.showing()->advert;
        adverts.endShowing(ShowResult::Finished);
        adverts.show("rewardedVideo");
        EXPECT_EQ(adverts.showing()->advert, first + 1);
    }
    HouseAdverts relaunched = make();
    relaunched.holdEverythingReady();
    relaunched.show();
    // The first service is gone by now, so the turn must have been carried over by the store.
    EXPECT_EQ(relaunched.showing()->advert, first + 2);
    // The default placement was shown in both launches, yet the count is 1: it starts anew with
    // each service, while the turn of the adverts does not.
    EXPECT_EQ(relaunched.shownCount(PlacementAdverts::defaultPlacement), 1);
}

TEST_F(HouseAdvertsTest, TheGameIdentifierIsNeverLogged) {
    HouseAdverts adverts = make();
    adverts.addListener(notes);
    adverts.initialize("7654321", true);
    // Four seconds cover initialisation and loading, and the six after the show cover the whole
    // advert, so the log holds the lines of each stage.
    run(adverts, 4.0f);
    adverts.show();
    run(adverts, 6.0f);
    for (const Log::Line& line : log.lines()) EXPECT_EQ(line.text.find("7654321"), std::string::npos) << line.text;
    EXPECT_TRUE(adverts.testMode());
}

}  // namespace

}  // namespace skyhop
