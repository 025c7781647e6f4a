/*
 * Tests the reminders, the daily reward calendar and the analytics on a preference store in a
 * temporary folder, with a clock that the tests move by hand. Opening a new store on the same
 * folder plays the part of a restart, so whatever a service knows afterwards must have come from
 * the file. Services are built on the fixture's store, log and clock, and one built on the old
 * store has to be gone before the store is replaced, hence the inner blocks and resets. The log is
 * searched both for warnings that must appear and for keys that must not.
 */
#include "TempFolder.h"
#include "platform/core/Log.h"
#include "platform/store/DataFolder.h"
#include "platform/store/PreferenceStore.h"
#include "services/DailyRewardCalendar.h"
#include "services/LocalAnalytics.h"
#include "services/LocalNotifications.h"
#include "services/ServiceClock.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>

using namespace skyhop;
using namespace std::chrono_literals;

namespace {

class HomeServicesTest : public ::testing::Test {
protected:
    HomeServicesTest() {
        log.setEcho(false);
        // From noon the clock can move almost twelve hours either way without changing the date,
        // which the tests on calendar days count on.
        clock.moveToLocalNoon();
        reopen();
    }

    // A new process on the same data folder.
    void reopen() {
        // The old store is destroyed first. Assigning the new one directly would construct it
        // while the old one still had the folder open.
        store.reset();
        store = std::make_unique<PreferenceStore>(DataFolder(temp.path()), log);
    }

    bool logged(const std::string& text) const {
        for (const Log::Line& line : log.lines())
            if (line.text.find(text) != std::string::npos) return true;
        return false;
    }

    // Members are destroyed in reverse order, so the store goes before the log it writes to and
    // before the folder it lives in.
    TempFolder temp;
    Log log;
    ServiceClock clock;
    std::unique_ptr<PreferenceStore> store;
};

// Reminders ------------------------------------------------------------------------------------

Notification reminder(std::chrono::seconds delay, std::string customData = "") {
    return {"Get your reward!", "Make sure to play today to get your reward!", delay, "icon_small", "icon_large", std::move(customData)};
}

TEST_F(HomeServicesTest, PlannedRemindersSurviveARestartWithEverythingTheyCarry) {
    {
        LocalNotifications notifications(*store, log, clock);
        // The later reminder is planned first, so the order checked below can only come from the
        // due times.
        notifications.schedule(reminder(48h, "{\"day\":2}"));
        // Quotes and a semicolon would upset a statement pasted together from raw text; they have
        // to come back unchanged.
        notifications.schedule(reminder(24h, "it's \"quoted\"; DROP TABLE reminders"));
    }
    reopen();
    const LocalNotifications again(*store, log, clock);
    const auto pending = again.pending();
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(pending[0].notification.delay, 24h);
    EXPECT_EQ(pending[0].notification.customData, "it's \"quoted\"; DROP TABLE reminders");
    EXPECT_EQ(pending[1].notification.delay, 48h);
    EXPECT_EQ(pending[1].notification.customData, "{\"day\":2}");
    EXPECT_EQ(pending[1].notification.title, "Get your reward!");
    EXPECT_EQ(pending[1].notification.text, "Make sure to play today to get your reward!");
    EXPECT_EQ(pending[1].notification.smallIcon, "icon_small");
    EXPECT_EQ(pending[1].notification.largeIcon, "icon_large");
    // Both times count seconds, so 48 hours are 172800 between planning and falling due.
    EXPECT_EQ(pending[1].dueAt - pending[1].scheduledAt, 48 * 3600);
}

TEST_F(HomeServicesTest, CancellingWithdrawsEveryReminderAlsoFromTheFile) {
    {
        LocalNotifications notifications(*store, log, clock);
        notifications.schedule(reminder(24h));
        // With false the pending reminder stays, with true it goes. The one planned after that
        // must be the only one found after the restart.
        notifications.initialize(false);
        EXPECT_EQ(notifications.pending().size(), 1u);
        notifications.initialize(true);
        EXPECT_TRUE(notifications.pending().empty());
        notifications.schedule(reminder(72h));
    }
    reopen();
    const auto pending = LocalNotifications(*store, log, clock).pending();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].notification.delay, 72h);
}

TEST_F(HomeServicesTest, AReminderIsPendingUntilItsTime) {
    LocalNotifications notifications(*store, log, clock);
    notifications.schedule(reminder(24h));
    notifications.schedule(reminder(10s));
    EXPECT_EQ(notifications.pending().size(), 2u);
    // One second past the shorter delay. Nothing tells the service that time has passed, so
    // pending has to ask the clock itself.
    clock.moveBy(11s);
    ASSERT_EQ(notifications.pending().size(), 1u);
    EXPECT_EQ(notifications.pending()[0].notification.delay, 24h);
    clock.moveBy(24h);
    EXPECT_TRUE(notifications.pending().empty());
}

// Daily reward ---------------------------------------------------------------------------------

struct Paid {
    int day;
    int value;
    SpriteRef picture;
};

class CalendarTest : public HomeServicesTest {
protected:
    CalendarTest() { open(); }

    // A listener is a function in memory and is not stored, so every new calendar needs it
    // registered again. The fixture's address serves as the owner by which it can be removed.
    void open() {
        calendar = std::make_unique<DailyRewardCalendar>(*store, log, clock);
        calendar->setClickListener(this, [this](int day, int value, const SpriteRef& picture) { paid.push_back({day, value, picture}); });
    }

    std::unique_ptr<DailyRewardCalendar> calendar;
    std::vector<Paid> paid;
};

TEST_F(CalendarTest, DaysArePaidInOrderOnePerDayAndTheWeekStartsOver) {
    std::array<SpriteRef, 7> pictures;
    for (auto& picture : pictures) picture = Sprite::solid("day", glm::vec4(1.0f));
    calendar->setPictures(pictures);
    // Values rise over the week as 1, 1, 2, 2, 3, 3, 5. The eighth entry repeats the first, to
    // show the week starting over.
    const std::array<Paid, 8> expected{{{1, 1, pictures[0]}, {2, 1, pictures[1]}, {3, 2, pictures[2]}, {4, 2, pictures[3]},
                                        {5, 3, pictures[4]}, {6, 3, pictures[5]}, {7, 5, pictures[6]}, {1, 1, pictures[0]}}};
    for (size_t i = 0; i < expected.size(); ++i) {
        // For i = 7 the remainder is 0: the eighth claim is for day 1 with no day ticked before it
        // and one after.
        EXPECT_EQ(calendar->dayToClaim(), expected[i].day) << i;
        // After seven claims the next day starts a new week: no day is ticked any more.
        EXPECT_EQ(calendar->claimedThisWeek(), static_cast<int>(i % 7)) << "days ticked before claim " << i;
        EXPECT_TRUE(calendar->claim()) << i;
        EXPECT_EQ(calendar->claimedThisWeek(), static_cast<int>(i % 7) + 1) << "days ticked after claim " << i;
        EXPECT_FALSE(calendar->claim()) << "a second claim on claim day " << i;
        // Checked after the refused second claim, so a refusal that still paid the listener would
        // show here.
        ASSERT_EQ(paid.size(), i + 1);
        EXPECT_EQ(paid[i].day, expected[i].day) << i;
        EXPECT_EQ(paid[i].value, expected[i].value) << i;
        EXPECT_EQ(paid[i].picture, expected[i].picture) << i;
        // From about noon to about noon: even if the local time shifts by an hour in between, this
        // lands on the next date.
        clock.moveBy(24h);
    }
}

TEST_F(CalendarTest, TheNextCalendarDayCountsNotTwentyFourHours) {
    ASSERT_TRUE(calendar->claim());
    clock.moveBy(11h);  // 23:00 the same day
    EXPECT_EQ(calendar->state(), DailyRewardCalendar::State::ClaimedToday);
    EXPECT_FALSE(calendar->claim());
    // Only 13 hours have passed since the claim, so the new date alone makes the reward ready.
    clock.moveBy(2h);  // 01:00 the next day
    EXPECT_EQ(calendar->state(), DailyRewardCalendar::State::Ready);
    EXPECT_TRUE(calendar->claim());
    EXPECT_EQ(paid.size(), 2u);
}

TEST_F(CalendarTest, AClockSetBackPaysNothingUntilTheLastClaimedDayHasPassed) {
    ASSERT_TRUE(calendar->claim());
    clock.moveBy(-48h);
    EXPECT_EQ(calendar->state(), DailyRewardCalendar::State::ClockBehind);
    EXPECT_FALSE(calendar->claim());
    // Back on the day of the claim, which stays claimed. One day later day 2 is paid, so turning
    // the clock back neither repeats a day nor loses one.
    clock.moveBy(48h);
    EXPECT_FALSE(calendar->claim());
    clock.moveBy(24h);
    EXPECT_TRUE(calendar->claim());
    ASSERT_EQ(paid.size(), 2u);
    EXPECT_EQ(paid[1].day, 2);
}

TEST_F(CalendarTest, WithoutAListenerNothingIsClaimedAndTheWarningSaysSo) {
    calendar->removeClickListener(this);
    EXPECT_FALSE(calendar->claim());
    EXPECT_TRUE(logged("daily reward not claimed"));
    // The refused claim must not use up the day, or the reward would be gone without anyone having
    // received it.
    EXPECT_EQ(calendar->state(), DailyRewardCalendar::State::Ready);
    EXPECT_EQ(calendar->dayToClaim(), 1);
}

TEST_F(CalendarTest, RegisteringAgainReplacesTheListenerAndOnlyItsOwnerRemovesIt) {
    int second = 0;
    // Only the address of this variable matters, as an owner different from the fixture; its value
    // is not used.
    const int newOwner = 0;
    calendar->setClickListener(&newOwner, [&second](int, int, const SpriteRef&) { ++second; });
    calendar->removeClickListener(this);
    ASSERT_TRUE(calendar->claim());
    EXPECT_EQ(second, 1);
    EXPECT_TRUE(paid.empty());
}

TEST_F(CalendarTest, ClaimsSurviveARestart) {
    ASSERT_TRUE(calendar->claim());
    clock.moveBy(24h);
    ASSERT_TRUE(calendar->claim());
    calendar.reset();
    reopen();
    open();
    EXPECT_EQ(calendar->state(), DailyRewardCalendar::State::ClaimedToday);
    // The day to claim is already the next one, 3, although today's claim is done and the state
    // says so.
    EXPECT_EQ(calendar->dayToClaim(), 3);
    EXPECT_EQ(calendar->claimedThisWeek(), 2);
}

TEST_F(CalendarTest, ItOpensByItselfOnceADayWhileARewardWaitsAndRemembersTheDayOverARestart) {
    calendar->openForTheDay();
    EXPECT_TRUE(calendar->isShown()) << "the first visit of a day with a reward";
    // Closed without claiming, so the reward still waits and only the remembered visit can keep
    // the calendar shut next time.
    calendar->close();
    calendar->openForTheDay();
    EXPECT_FALSE(calendar->isShown()) << "a second visit the same day, the reward unclaimed";
    calendar.reset();
    reopen();
    open();
    calendar->openForTheDay();
    EXPECT_FALSE(calendar->isShown()) << "the same day after a restart";
    clock.moveBy(24h);
    // On this new day the calendar has not opened yet, so it is the claim that keeps it shut.
    ASSERT_TRUE(calendar->claim());
    calendar->openForTheDay();
    EXPECT_FALSE(calendar->isShown()) << "the day's reward claimed before the visit";
    clock.moveBy(24h);
    calendar->openForTheDay();
    EXPECT_TRUE(calendar->isShown()) << "the next day";
}

// Analytics ------------------------------------------------------------------------------------

TEST_F(HomeServicesTest, AnalyticsStartsAreEventsWithTheirConfigurationAndTheKeyGoesNowhere) {
    const std::string key = "Q7WX2M4KD9PL0ZB3TY8R";
    {
        LocalAnalytics analytics(*store, log, clock);
        analytics.configure({true, true, AnalyticsConfig::LogLevel::Verbose, true});
        analytics.start(key);
    }
    // Has the written data brought into the main file, whose bytes are read directly below.
    store->checkpoint();
    reopen();
    const LocalAnalytics again(*store, log, clock);
    ASSERT_EQ(again.events().size(), 1u);
    EXPECT_EQ(again.events()[0].name, "start");
    EXPECT_EQ(again.events()[0].detail, "crashReporting=on logging=on logLevel=verbose messaging=on");
    EXPECT_FALSE(logged(key));
    std::ifstream file(store->file(), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), {}};
    // An unreadable or empty file would contain no key either, so it must not count as a pass.
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(bytes.find(key), std::string::npos);
}

TEST_F(HomeServicesTest, AKeyOfAnotherFormStartsNothingAndIsNotShown) {
    LocalAnalytics analytics(*store, log, clock);
    // Each key breaks the accepted form of twenty capitals and digits in one way: empty, 19
    // characters, 21 characters, lower case, or a hyphen among twenty.
    for (const std::string key : {"", "Q7WX2M4KD9PL0ZB3TY8", "Q7WX2M4KD9PL0ZB3TY8RX", "q7wx2m4kd9pl0zb3ty8r", "Q7WX2M4KD9PL0ZB3TY-R"}) {
        // Otherwise the warning about the previous key would satisfy the check for this one.
        log.clear();
        analytics.start(key);
        EXPECT_TRUE(logged("analytics not started")) << key;
        // An empty text is found in every line, so the search would report an empty key as shown.
        if (!key.empty()) {
            EXPECT_FALSE(logged(key)) << key;
        }
    }
    EXPECT_TRUE(analytics.events().empty());
}

}  // namespace
