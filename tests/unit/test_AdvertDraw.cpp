#include "app/HeadlessGame.h"
#include "ball/playerDamage.h"
#include "state/Tags.h"

#include <gtest/gtest.h>

#include <map>

namespace skyhop {

namespace {

// randomAd is drawn at every level start, 1 or 2 with equal chance, whatever the scene set.
TEST(AdvertDraw, ALevelStartDrawsOneOrTwoWithEqualChance) {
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

}  // namespace

}  // namespace skyhop
