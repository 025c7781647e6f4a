#include "app/HeadlessGame.h"
#include "ball/playerDamage.h"
#include "menus/currentGems.h"
#include "state/Static.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using namespace skyhop;

namespace {

// The all-gems bonus of each level number: a run with the gem target over the steps needed.
struct Target {
    int level;
    int gems;
    int steps;
    int bonus;
};

constexpr Target targets[] = {
    {1, 9, 51, 5},    {2, 48, 110, 50}, {3, 60, 110, 50}, {4, 26, 82, 50},  {5, 51, 99, 50},  {6, 60, 49, 50},
    {7, 38, 92, 50},  {8, 55, 89, 50},  {9, 37, 102, 50}, {10, 92, 110, 50},
};

// Level number 11 has no target: however many gems and steps, no bonus.
constexpr int lastLevel = 11;

class LevelTargetsTest : public ::testing::Test {
protected:
    LevelTargetsTest() { game.engine().log().setEcho(false); }

    // Plays level number `level` to a lost run of `steps` steps and `gems` gems; what the gem
    // balance grew by.
    float bookLostRun(int level, int steps, int gems) {
        game.load(SceneRequest{level, {}});
        GameObject* ball = game.engine().scene().findWithTag("Player");
        if (!ball) throw std::runtime_error("no ball in level " + std::to_string(level));
        const float before = game.engine().prefs().getFloat("playerTotalCoins", 0.0f);
        Static::currentSteps = steps;
        Static::currentGems = gems;
        currentGems::currentGemss = static_cast<float>(gems);
        ball->getComponent<playerDamage>()->gameOverPage();
        return game.engine().prefs().getFloat("playerTotalCoins", 0.0f) - before;
    }
    bool bonusShown() { return game.engine().scene().find("bonusGems") != nullptr; }

    HeadlessGame game{std::nullopt};
};

}  // namespace

TEST_F(LevelTargetsTest, EachLevelPaysItsBonusForItsGemTargetOverTheStepsNeeded) {
    for (const Target& t : targets) {
        SCOPED_TRACE("level number " + std::to_string(t.level));
        EXPECT_EQ(bookLostRun(t.level, t.steps, t.gems), static_cast<float>(t.gems + t.bonus));
        EXPECT_TRUE(bonusShown());
        EXPECT_EQ(bookLostRun(t.level, t.steps, t.gems - 1), static_cast<float>(t.gems - 1)) << "one gem short";
        EXPECT_FALSE(bonusShown());
        EXPECT_EQ(bookLostRun(t.level, t.steps - 1, t.gems), static_cast<float>(t.gems)) << "one step short";
        EXPECT_FALSE(bonusShown());
    }
    SCOPED_TRACE("level number 11");
    EXPECT_EQ(bookLostRun(lastLevel, 500, 500), 500.0f);
    EXPECT_FALSE(bonusShown());
}
