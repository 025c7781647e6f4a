#include "app/Autoplay.h"
#include "app/HeadlessGame.h"
#include "app/HumanPlayer.h"
#include "state/PreferenceKeys.h"
#include "state/SceneNumbers.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace skyhop;
namespace fs = std::filesystem;

namespace {

struct Press {
    long frame;
    Key key;
    bool operator==(const Press&) const = default;
};

// One run of the shipped tutorial, frame by frame: the keys pressed, and the frames on which the
// continue button came into view.
struct TutorialRun {
    std::vector<Press> presses;
    std::vector<long> buttonShown;
    bool won = false;
};

TutorialRun playTutorial(std::uint32_t seed) {
    const TempFolder temp;
    HeadlessGame game(temp.path() / "data");
    game.engine().log().setEcho(false);
    game.load({scenes::tutorialLevel, {}});
    HumanPlayer bot(game.engine(), seed);
    TutorialRun run;
    bool shown = false;
    for (long frame = 1; frame < 60 * 120 && !run.won; ++frame) {
        const FrameInput input = bot.nextFrame();
        for (const Key key : input.keysDown) run.presses.push_back({frame, key});
        game.runFrame(input);
        const bool showing = game.engine().scene().find("bcontinue") != nullptr;
        if (showing && !shown) run.buttonShown.push_back(frame);
        shown = showing;
        run.won = game.engine().scene().find("youWin") != nullptr;
    }
    return run;
}

}  // namespace

TEST(HumanPlayer, FinishesTheTutorialWithAtMostThreeKeysASecondEachAReactionAfterWhatItMet) {
    const TutorialRun run = playTutorial(1);
    EXPECT_TRUE(run.won);
    ASSERT_EQ(run.buttonShown.size(), 3u) << "the three lesson halts";
    for (size_t i = 1; i < run.presses.size(); ++i)
        EXPECT_GE(run.presses[i].frame - run.presses[i - 1].frame, HumanPlayer::keyGapFrames) << "press " << i;
    // The continue button takes Enter, never before a hand could have answered the sight of it.
    size_t halt = 0;
    float waitedInAll = 0.0f;
    for (const Press& press : run.presses) {
        if (press.key != Key::Enter) continue;
        ASSERT_LT(halt, run.buttonShown.size());
        const auto waited = static_cast<float>(press.frame - run.buttonShown[halt++]);
        EXPECT_GE(waited, HumanPlayer::reactionFrames - 3.0f * HumanPlayer::scatterFrames);
        EXPECT_LE(waited, HumanPlayer::reactionFrames + 3.0f * HumanPlayer::scatterFrames);
        waitedInAll += waited;
    }
    ASSERT_EQ(halt, 3u);
    EXPECT_NEAR(waitedInAll / 3.0f, HumanPlayer::reactionFrames, 2.0f * HumanPlayer::scatterFrames);
}

TEST(HumanPlayer, TheSameSeedPlaysTheSameRunAndAnotherSeedAnother) {
    const TutorialRun first = playTutorial(1);
    EXPECT_EQ(playTutorial(1).presses, first.presses);
    EXPECT_NE(playTutorial(2).presses, first.presses);
}

// Two ways part after the first row: one gem on the left close by, ten on the right beyond
// what the camera shows. The bot that reads the whole course goes right, a person left.
TEST(HumanPlayer, KnowsNothingOfTheCourseBeyondWhatItTakesIn) {
    std::string course = "G G G G G\n. G . G .\nG:gem1 . . . G\n";
    for (int row = 4; row < 34; ++row) course += row % 2 == 0 ? ". G . G .\n" : "G . . . G\n";
    course += ". G . G:gem10 .\nW . . . W\n";
    const TempFolder temp;
    const fs::path file = temp.path() / "fork.txt";
    std::ofstream(file) << course;
    HeadlessGame game(temp.path() / "data");
    game.engine().log().setEcho(false);
    const BotRun seeing = playBotRun(game, {2, file});
    EXPECT_EQ(seeing.gems, 10) << "the bot that reads the course";
    const BotRun person = playHumanRun(game, {2, file}, 1);
    EXPECT_EQ(person.outcome, BotRun::Outcome::Won);
    EXPECT_EQ(person.gems, 1);
}
