#include "app/AutoPlayer.h"
#include "app/Autoplay.h"
#include "app/HeadlessGame.h"
#include "ball/LaneSteering.h"
#include "platform/physics/Camera.h"
#include "state/PreferenceKeys.h"
#include "state/SceneNumbers.h"
#include "state/Tags.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

using namespace skyhop;
namespace fs = std::filesystem;

namespace {

// The bot plays small courses of its own in the scene of level number 2 ("Level 1").
class AutoPlayerTest : public ::testing::Test {
protected:
    BotRun play(const std::string& course, int ball = 1) {
        const fs::path file = temp.path() / "course.txt";
        std::ofstream(file) << course;
        HeadlessGame game(temp.path() / "data");
        game.engine().log().setEcho(false);
        write(game.engine().prefs(), keys::playerInt, ball);
        return playBotRun(game, {2, file});
    }

    TempFolder temp;
};

std::string rows(int count, const std::string& row = "G G G G G") {
    std::string text;
    for (int i = 0; i < count; ++i) text += row + "\n";
    return text;
}

// Rows 1 and 2, then a forkCourse: lanes 1 and 2 hold three single gems, lanes 4 and 5 one of five;
// both meet again at the win tile of row 6.
const std::string forkCourse =
    ". . G . .\n"
    ". G . G .\n"
    "G:gem1 . . . G\n"
    ". G:gem1 . G:gem5 .\n"
    "G:gem1 . . . G\n"
    ". W . W .\n";

}  // namespace

TEST_F(AutoPlayerTest, TakesTheClimbThatCollectsTheMostGems) {
    const BotRun run = play(forkCourse);
    EXPECT_EQ(run.outcome, BotRun::Outcome::Won);
    EXPECT_EQ(run.gems, 5);
}

// One way on from the start, then a fork: the right branch, which the bot weighs first, holds a
// heart (three gems' worth), the left one a gem of five; both end on a win tile.
TEST_F(AutoPlayerTest, TakesTheRicherBranchThoughItWeighsThePoorerOneFirst) {
    const BotRun run = play(
        ". . G . .\n"
        ". . . G .\n"
        ". . G:gem5 . G:heart\n"
        ". W . W .\n");
    EXPECT_EQ(run.outcome, BotRun::Outcome::Won);
    EXPECT_EQ(run.gems, 5);
    EXPECT_EQ(run.hearts, 0);
}

TEST_F(AutoPlayerTest, KeepsOffAStopVolumeAndOffFakeTilesExceptWithTheMarble) {
    const BotRun stopped = play(forkCourse + "stopMove row=4 lane=4\n");
    EXPECT_EQ(stopped.outcome, BotRun::Outcome::Won);
    EXPECT_EQ(stopped.gems, 3);
    // A fake tile holding ten gems beside the road of three.
    const std::string shortcut =
        ". . G . .\n"
        ". G . F:gem10 .\n"
        "G:gem1 . G . .\n"
        ". G:gem1 . G .\n"
        "G:gem1 . G . .\n"
        ". W . W .\n";
    const BotRun standard = play(shortcut);
    EXPECT_EQ(standard.outcome, BotRun::Outcome::Won);
    EXPECT_LT(standard.gems, 10);
    const BotRun marble = play(shortcut, 4);
    EXPECT_EQ(marble.outcome, BotRun::Outcome::Won);
    EXPECT_GE(marble.gems, 10);
}

TEST_F(AutoPlayerTest, ChoosesItsClimbByRowsFarBeyondThoseBuiltSoFar) {
    // A fork at the start into a left and a right track that never meet again; only the left one
    // holds a gem, a hundred rows on, far past the rows built while the ball is at the fork.
    std::string course = ". . G . .\n";
    for (int row = 1; row < 120; ++row)
        course += row % 2 == 1 ? ". G . G .\n" : row == 100 ? "G:gem5 . . . G\n" : "G . . . G\n";
    course += "W . . . W\n";
    const BotRun run = play(course);
    EXPECT_EQ(run.outcome, BotRun::Outcome::Won);
    EXPECT_EQ(run.gems, 5);
}

TEST_F(AutoPlayerTest, HopsOffRedTilesAtOnce) {
    const BotRun run = play(rows(3) + rows(20, "R R R R R") + "W W W W W\n");
    EXPECT_EQ(run.outcome, BotRun::Outcome::Won);
    EXPECT_EQ(run.steps, 110);
}

// Gems lure the ball into the middle lane, down which a missile flies once the run has gone
// 8 steps, and the saucers shuttle through the lanes the ball must cross.
TEST_F(AutoPlayerTest, DodgesHazardsByTheirPositionsAndSpeeds) {
    const std::string lure = rows(8) + rows(6, "G G G:gem1 G G") + rows(6) + "W W W W W\n";
    const std::vector<std::string> hazards{
        "missile row=16 lane=3 stepCount=8 speed=0.05\n",
        "missile row=14 lane=3 stepCount=6 speed=0.03 trigger\n",
        "ufo row=16 lane=3 zDistance=5 speed=0.04\n",
        "ufo row=14 lane=2 zDistance=4 speed=0.03 trigger\n"
        "ufo row=14 lane=4 zDistance=4 speed=0.025 trigger\n",
        "sideufo row=12 x=-1 xDistance=-2 speed=0.02\n",
        "sideufo row=10.5 x=1 xDistance=2 speed=0.03 trigger\n",
    };
    for (const std::string& hazard : hazards) {
        const BotRun run = play(lure + hazard);
        EXPECT_EQ(run.outcome, BotRun::Outcome::Won) << hazard << run.describe();
    }
}

// The bot asks the ball's steering when the lanes are open, so on the tutorial (whose lesson
// opens them only high in the bounce at some steps, and never while a panel shows) every arrow it
// presses starts a hop.
TEST_F(AutoPlayerTest, EveryLaneKeyItPressesOnTheTutorialHops) {
    HeadlessGame game(temp.path() / "data");
    game.engine().log().setEcho(false);
    game.load({scenes::tutorialLevel, {}});
    AutoPlayer bot(game.engine());
    int hops = 0;
    for (long frame = 1; frame < 60 * 120 && !game.engine().scene().find("youWin"); ++frame) {
        const FrameInput input = bot.nextFrame();
        const GameObject* ball = game.engine().scene().findWithTag(tags::player);
        const int lane = ball ? ball->getComponent<LaneSteering>()->lane() : 0;
        game.runFrame(input);
        const bool steered = std::any_of(input.keysDown.begin(), input.keysDown.end(), [](Key key) { return key == Key::Left || key == Key::Right; });
        if (!steered) continue;
        ++hops;
        EXPECT_NE(ball->getComponent<LaneSteering>()->lane(), lane) << "a key ignored at frame " << frame;
    }
    EXPECT_NE(game.engine().scene().find("youWin"), nullptr);
    EXPECT_GT(hops, 0);
}

TEST_F(AutoPlayerTest, TapsTheContinueButtonWhileItIsUp) {
    const fs::path file = temp.path() / "course.txt";
    std::ofstream(file) << rows(5) + "W W W W W\n";
    HeadlessGame game(temp.path() / "data");
    game.load({2, file});
    AutoPlayer bot(game.engine());
    GameObject& button = game.engine().scene().createObject("bcontinue");
    button.transform().setPosition({0.0f, 1.0f, 3.0f});
    const Camera* camera = Camera::main(game.engine().scene());
    ASSERT_NE(camera, nullptr);
    const glm::vec2 point(camera->worldToScreenPoint(button.transform().position()));
    // Within a few frames, as a player's eye finds it, then down and up.
    FrameInput input = bot.nextFrame();
    for (int frame = 1; frame < 6 && input.touches.empty(); ++frame) {
        game.runFrame(input);
        input = bot.nextFrame();
    }
    for (TouchPhase phase : {TouchPhase::Began, TouchPhase::Ended}) {
        if (phase == TouchPhase::Ended) input = bot.nextFrame();
        ASSERT_EQ(input.touches.size(), 1u);
        EXPECT_EQ(input.touches[0].phase, phase);
        EXPECT_EQ(input.touches[0].position, point);
        game.runFrame(input);
    }
    game.engine().scene().destroy(button);
    game.runFrame();
    for (int frame = 0; frame < 8; ++frame) EXPECT_TRUE(bot.nextFrame().touches.empty());
}

// Whether text follows the pattern, where each '#' stands for a number (digits and a point).
bool follows(const std::string& text, const std::string& pattern) {
    size_t at = 0;
    for (const char expected : pattern) {
        if (expected != '#') {
            if (at >= text.size() || text[at++] != expected) return false;
            continue;
        }
        const size_t start = at;
        while (at < text.size() && (std::isdigit(static_cast<unsigned char>(text[at])) || text[at] == '.')) ++at;
        if (at == start) return false;
    }
    return at == text.size();
}

TEST(Autoplay, EachRunNamesItsLevelAndHowFastItRan) {
    TempFolder temp;
    testing::internal::CaptureStdout();
    const int status = runAutoplay({2, 1, 2, 1, temp.path()});
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(status, 0);
    std::istringstream lines(out);
    std::string line;
    for (const char* run : {"run 1", "run 2"}) {
        ASSERT_TRUE(std::getline(lines, line)) << out;
        EXPECT_TRUE(follows(line, std::string(run) + ": level 2 (Level 1) with ball 1 won, 110 steps, # gems, # hearts, "
                                                      "# frames, # s game time, # ms, #x real time"))
            << line;
    }
    ASSERT_TRUE(std::getline(lines, line)) << out;
    EXPECT_TRUE(follows(line, "2 of 2 runs won, slowest run #x real time")) << line;
    EXPECT_FALSE(std::getline(lines, line)) << out;
}
