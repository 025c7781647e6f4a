/*
 * Loads the home screen in a headless game and checks what it asks of the analytics and reminder
 * services, and how its ball and tiles move. Both services are replaced by fakes that write into
 * one common list, so the order of calls can be compared across the two, while each fake also
 * keeps the arguments it was given. The fakes must be in place before the screen is loaded,
 * because loading alone already makes the calls.
 */
#include "app/HeadlessGame.h"
#include "menus/Drift.h"
#include "menus/HopInPlace.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/engine/Engine.h"
#include "scenes/GameContext.h"
#include "services/Analytics.h"
#include "services/NotificationScheduler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace skyhop;
using namespace std::chrono_literals;

namespace {

constexpr int home = 0;

// What the home screen asked of the services, in order.
using Calls = std::vector<std::string>;

// Keeps only the configuration of the latest configure call, while the shared list keeps every
// call.
class FakeAnalytics : public Analytics {
public:
    explicit FakeAnalytics(Calls& calls) : calls_(calls) {}
    void configure(const AnalyticsConfig& config) override {
        // The parameter hides the member of the same name, so this-> is needed to reach the
        // member.
        this->config = config;
        calls_.push_back("configure analytics");
    }
    // The key becomes part of the entry, so comparing the lists also checks which key was passed.
    void start(std::string_view key) override { calls_.push_back("start analytics with " + std::string(key)); }
    AnalyticsConfig config;

private:
    Calls& calls_;
};

class FakeNotifications : public NotificationScheduler {
public:
    explicit FakeNotifications(Calls& calls) : calls_(calls) {}
    // The flag is turned into two different entries, so a visit that kept the old reminders would
    // not match the expected list.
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
    // Each raw pointer is taken before its fake is moved into the game's services, since the
    // unique_ptr is empty afterwards.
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
    // The game's services own both fakes. These pointers only look at them and hold as long as the
    // services are not replaced again.
    FakeAnalytics* analytics = nullptr;
    FakeNotifications* notifications = nullptr;
};

TEST_F(HomeScreenTest, EveryVisitStartsAnalyticsThenWithdrawsAndPlansFourReminders) {
    game.load({home, {}});
    game.runFrame();
    game.load({home, {}});
    const Calls visit{"configure analytics", "start analytics with " + game.context().services.settings.analyticsKey,
                      "cancel reminders", "schedule", "schedule", "schedule", "schedule"};
    // Two visits make 2 x 7 = 14 entries. The whole lists are compared, so an additional, missing
    // or misplaced call fails. The first visit also runs a frame, which must add nothing.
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
    // Stops the test here if a reminder is missing, since the loop reads four entries by index.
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

// The ball bounces on its tile, up to its bounce's height and back, and the other tiles drift
// around where they were placed; paused (the home screen entered from the pause panel's Quit) too.
TEST_F(HomeScreenTest, TheBallBouncesOnItsStillTileAndTheOtherTilesDriftAlsoWhilePaused) {
    game.load({home, {}});
    // Movement that followed scaled time would stand still from here on, and the checks on the
    // bounce and the drift would fail.
    game.engine().time().timeScale = 0.0f;
    Scene& scene = game.engine().scene();
    std::vector<const GameObject*> tiles;
    for (const auto& object : scene.objects())
        if (object->name() == "sceneryTile") tiles.push_back(object.get());
    // Entry 0 has to be the tile under the ball, so that tile must come first among the scene's
    // objects. More than two leaves at least two drifting tiles to check.
    ASSERT_GT(tiles.size(), 2u);
    const GameObject& ball = *scene.find("heroBall");
    const float rest = ball.getComponent<HopInPlace>()->rest.y;
    // Where each tile was placed: the ball's own tile stands where it is.
    std::vector<glm::vec3> placed;
    for (const GameObject* tile : tiles) {
        // A drifting tile may already be away from its place, so its stored rest is used. Without
        // a Drift the present position is the place.
        const auto* drift = tile->getComponent<Drift>();
        placed.push_back(drift ? drift->rest : tile->transform().position());
    }
    float lowest = rest, highest = rest;
    std::vector<float> farthest(tiles.size(), 0.0f);
    // The loop has to be long enough for the ball to reach the top of a bounce and for every tile
    // to move more than 0.05 away.
    for (int frame = 0; frame < 240; ++frame) {
        game.runFrame();
        lowest = std::min(lowest, ball.transform().position().y);
        highest = std::max(highest, ball.transform().position().y);
        for (size_t i = 0; i < tiles.size(); ++i)
            farthest[i] = std::max(farthest[i], glm::length(tiles[i]->transform().position() - placed[i]));
    }
    EXPECT_GE(lowest, rest - 0.001f) << "the ball sinks into its tile";
    // The height is sampled once a frame and the top can fall between two frames, so a highest
    // point 0.29 above rest still passes.
    EXPECT_NEAR(highest - rest, 0.3f, 0.02f) << "the bounce's height";
    // Exact equality works because a tile that is not moved keeps the very position recorded
    // above.
    EXPECT_EQ(farthest[0], 0.0f) << "the ball's own tile moves";
    for (size_t i = 1; i < tiles.size(); ++i) {
        EXPECT_GT(farthest[i], 0.05f) << "tile " << i << " stands still";
        EXPECT_LT(farthest[i], 0.21f) << "tile " << i << " drifts away";
    }
}

}  // namespace
