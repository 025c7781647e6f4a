#include "app/HeadlessGame.h"
#include "ball/playerDamage.h"
#include "scenes/GameContext.h"
#include "services/HouseAdUnits.h"
#include "services/initializeAds.h"
#include "state/Tags.h"

#include <gtest/gtest.h>

#include <map>

namespace skyhop {

namespace {

// randomAd is drawn at every level start, 1 or 2 with equal chance, whatever the scene set.
TEST(LevelAdverts, ALevelStartDrawsOneOrTwoWithEqualChance) {
    HeadlessGame game(std::nullopt);
    game.engine().log().setEcho(false);
    std::map<int, int> drawn;
    for (int load = 0; load < 60; ++load) {
        game.load({4, {}});
        const GameObject* ball = game.engine().scene().findWithTag(tags::player);
        ASSERT_NE(ball, nullptr);
        ++drawn[ball->getComponent<playerDamage>()->randomAd];
    }
    EXPECT_EQ(drawn.size(), 2u);
    EXPECT_GT(drawn[1], 15);
    EXPECT_GT(drawn[2], 15);
}

// The preload asks the ad-unit service for a new rewarded advert of the configured unit each time.
TEST(LevelAdverts, EachRewardedPreloadReplacesTheLastWithANewLoadedAdvert) {
    HeadlessGame game(std::nullopt);
    game.engine().log().setEcho(false);
    game.load({4, {}});
    auto* preload = game.engine().scene().find("initializeAds")->getComponent<initializeAds>();
    ASSERT_NE(preload, nullptr);
    auto& adUnits = dynamic_cast<HouseAdUnits&>(*game.context().services.adUnits);
    preload->RequestAndLoadRewardedAd();
    const std::shared_ptr<RewardedAdvert> first = preload->rewardedAd;
    preload->RequestAndLoadRewardedAd();
    ASSERT_NE(preload->rewardedAd, nullptr);
    EXPECT_NE(preload->rewardedAd, first);
    EXPECT_TRUE(preload->rewardedAd->isLoaded());
    EXPECT_EQ(adUnits.created(), 2);
    EXPECT_EQ(adUnits.lastAdUnitId(), "skyhop-rewarded-0001");
    EXPECT_EQ(game.engine().log().count("Requesting Reward"), 2);
    for (const Log::Line& line : game.engine().log().lines())
        EXPECT_EQ(line.text.find("skyhop-rewarded-0001"), std::string::npos) << line.text;
}

// The ball hands the settings' game identifier to the placement service, and nothing logs it.
TEST(LevelAdverts, TheBallCarriesTheConfiguredGameIdentifier) {
    HeadlessGame game(std::nullopt);
    game.engine().log().setEcho(false);
    game.load({4, {}});
    const auto* damage = game.engine().scene().findWithTag(tags::player)->getComponent<playerDamage>();
    EXPECT_EQ(damage->gameId, "4183027");
    EXPECT_EQ(damage->placementId, "banner");
    EXPECT_EQ(damage->myPlacementId, "rewardedVideo");
    EXPECT_FALSE(damage->testMode);
    for (const Log::Line& line : game.engine().log().lines()) EXPECT_EQ(line.text.find("4183027"), std::string::npos);
}

}  // namespace

}  // namespace skyhop
