#include "app/HeadlessGame.h"
#include "scenes/GameContext.h"
#include "services/Analytics.h"
#include "services/NotificationScheduler.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace skyhop;
using namespace std::chrono_literals;

namespace {

constexpr int home = 0;

// What the home screen asked of the services, in order.
using Calls = std::vector<std::string>;

class FakeAnalytics : public Analytics {
public:
    explicit FakeAnalytics(Calls& calls) : calls_(calls) {}
    void configure(const AnalyticsConfig& config) override {
        this->config = config;
        calls_.push_back("configure analytics");
    }
    void start(std::string_view key) override { calls_.push_back("start analytics with " + std::string(key)); }
    AnalyticsConfig config;

private:
    Calls& calls_;
};

class FakeNotifications : public NotificationScheduler {
public:
    explicit FakeNotifications(Calls& calls) : calls_(calls) {}
    void initialize(bool cancelPending) override { calls_.push_back(cancelPending ? "cancel reminders" : "keep reminders"); }
    void schedule(const Notification& notification) override {
        scheduled.push_back(notification);
        calls_.push_back("schedule");
    }
    std::vector<Notification> scheduled;

private:
    Calls& calls_;
};

class HomeScreenTest : public ::testing::Test {
protected:
    HomeScreenTest() {
        game.engine().log().setEcho(false);
        auto analyticsFake = std::make_unique<FakeAnalytics>(calls);
        analytics = analyticsFake.get();
        game.context().services.analytics = std::move(analyticsFake);
        auto notificationsFake = std::make_unique<FakeNotifications>(calls);
        notifications = notificationsFake.get();
        game.context().services.notifications = std::move(notificationsFake);
    }

    HeadlessGame game{std::nullopt};
    Calls calls;
    FakeAnalytics* analytics = nullptr;
    FakeNotifications* notifications = nullptr;
};

TEST_F(HomeScreenTest, EveryVisitStartsAnalyticsThenWithdrawsAndPlansFourReminders) {
    game.load({home, {}});
    game.runFrame();
    game.load({home, {}});
    const Calls visit{"configure analytics", "start analytics with " + game.context().services.settings.analyticsKey,
                      "cancel reminders", "schedule", "schedule", "schedule", "schedule"};
    Calls twice = visit;
    twice.insert(twice.end(), visit.begin(), visit.end());
    EXPECT_EQ(calls, twice);
}

TEST_F(HomeScreenTest, AnalyticsRunsWithCrashReportsMessagesAndTheMostVerboseLog) {
    game.load({home, {}});
    EXPECT_TRUE(analytics->config.crashReporting);
    EXPECT_TRUE(analytics->config.logging);
    EXPECT_EQ(analytics->config.logLevel, AnalyticsConfig::LogLevel::Verbose);
    EXPECT_TRUE(analytics->config.messaging);
}

TEST_F(HomeScreenTest, TheRemindersFallOneToFourDaysAheadWithTheirTitleAndText) {
    game.load({home, {}});
    ASSERT_EQ(notifications->scheduled.size(), 4u);
    const std::chrono::seconds delays[] = {24h, 48h, 72h, 96h};
    for (size_t i = 0; i < 4; ++i) {
        const Notification& reminder = notifications->scheduled[i];
        EXPECT_EQ(reminder.delay, delays[i]) << i;
        EXPECT_EQ(reminder.title, "Get your reward!") << i;
        EXPECT_EQ(reminder.text, "Make sure to play today to get your reward!") << i;
        EXPECT_EQ(reminder.smallIcon, "") << i;
        EXPECT_EQ(reminder.largeIcon, "") << i;
        EXPECT_EQ(reminder.customData, "") << i;
    }
}

}  // namespace
