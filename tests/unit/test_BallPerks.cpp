#include "app/HeadlessGame.h"
#include "state/Static.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <stdexcept>

using namespace skyhop;

namespace {

// What the shop promises of each ball, by catalogue index.
struct Perk {
    int ball;
    const char* model;
    bool jumpsHigher;   // "JUMP HIGHER"
    bool glidesFaster;  // "FASTER JUMPS": reaches the next lane sooner
    int gemFactor;      // "EARN 2X GEMS"
    bool landsOnFake;   // "JUMP ON FAKE TILES"
    int hits;           // hits from enemies until the save-me panel: "2 HITS", "3 HITS"
};

constexpr std::array<Perk, 7> perks{{
    {1, "ball1", false, false, 1, false, 1},
    {2, "cage", true, false, 1, false, 1},
    {3, "disco", false, false, 2, false, 1},
    {4, "marble", false, false, 1, true, 1},
    {5, "paper", false, true, 1, false, 1},
    {6, "biome", false, false, 1, false, 2},
    {7, "bowling", false, false, 1, false, 3},
}};

// What one ball does on the course: how high its first bounce takes it, and how many frames a
// lane change takes from the key press to the new lane's x.
struct Flight {
    float peak = 0.0f;
    int glideFrames = 0;
};

// A level scene played headless with the chosen ball, on a small course of its own.
class BallPerksTest : public ::testing::Test {
protected:
    void writeCourse(const std::string& name, const std::string& rows) {
        std::ofstream(folder.path() / name) << rows;
    }

    GameObject& play(const Perk& perk, const std::string& course) {
        game.reset();
        game = std::make_unique<HeadlessGame>(folder.path() / "data");
        game->engine().log().setEcho(false);
        game->engine().prefs().setInt("playerInt", perk.ball);
        game->load(SceneRequest{2, folder.path() / course});
        GameObject* ball = game->engine().scene().findWithTag("Player");
        if (!ball) throw std::runtime_error(std::string("no ball plays for ") + perk.model);
        EXPECT_EQ(ball->name(), perk.model);
        return *ball;
    }

    template <class Condition>
    int framesUntil(Condition done, int limit) {
        int frames = 0;
        while (!done() && frames < limit) {
            game->runFrame();
            ++frames;
        }
        return frames;
    }

    Flight fly(const Perk& perk) {
        writeCourse("open.txt", "G G G G G\nG G G G G\nG G G G G\n");
        GameObject& ball = play(perk, "open.txt");
        const auto y = [&] { return ball.transform().position().y; };
        framesUntil([] { return Static::currentSteps >= 1; }, 300);
        Flight flight;
        // From the first landing up to the top of the bounce and back down.
        framesUntil([&] { flight.peak = std::max(flight.peak, y()); return flight.peak > 0.6f && y() < 0.3f; }, 120);
        // On the next bounce, a lane change from height 0.6.
        framesUntil([&] { return y() >= 0.6f; }, 120);
        FrameInput key;
        key.keysDown.push_back(Key::Right);
        game->runFrame(key);
        flight.glideFrames = 1 + framesUntil([&] { return ball.transform().position().x == 0.5f; }, 120);
        return flight;
    }

    TempFolder folder;
    std::unique_ptr<HeadlessGame> game;
};

}  // namespace

TEST_F(BallPerksTest, TheCageBallBouncesHigherAndThePaperBallReachesItsLaneSooner) {
    std::array<Flight, 7> flights;
    for (size_t i = 0; i < perks.size(); ++i) flights[i] = fly(perks[i]);
    // The heights themselves: the cage ball's bounce stays below 2.0, the top of every hazard's
    // reach, so a missile meets it even at the top of its hop.
    for (size_t i = 0; i < perks.size(); ++i)
        EXPECT_NEAR(flights[i].peak, perks[i].jumpsHigher ? 1.88f : 1.32f, 0.02f) << perks[i].model;
    // Each ball beside every other: a perk shows as a difference, and without it there is none.
    for (size_t i = 0; i < perks.size(); ++i) {
        for (size_t j = 0; j < perks.size(); ++j) {
            if (i == j) continue;
            const Perk& a = perks[i];
            const Perk& b = perks[j];
            SCOPED_TRACE(std::string(a.model) + " beside " + b.model);
            if (a.jumpsHigher && !b.jumpsHigher) {
                EXPECT_GT(flights[i].peak, flights[j].peak + 0.1f);
            }
            if (!a.jumpsHigher && !b.jumpsHigher) {
                EXPECT_NEAR(flights[i].peak, flights[j].peak, 1e-3f);
            }
            if (a.glidesFaster && !b.glidesFaster) {
                EXPECT_LT(flights[i].glideFrames, flights[j].glideFrames);
            }
            // The glide works against the bounce, so only balls that bounce alike glide alike.
            if (!a.glidesFaster && !b.glidesFaster && a.jumpsHigher == b.jumpsHigher) {
                EXPECT_EQ(flights[i].glideFrames, flights[j].glideFrames);
            }
        }
    }
}

TEST_F(BallPerksTest, OnlyTheDiscoBallCountsEveryGemTwice) {
    writeCourse("open.txt", "G G G G G\n");
    for (const Perk& perk : perks) {
        SCOPED_TRACE(perk.model);
        play(perk, "open.txt");
        FrameInput gems;
        for (const char* gem : {"gem1", "gem5", "gem10"}) gems.contacts.push_back({gem, false});
        game->runFrame(gems);
        EXPECT_EQ(Static::currentGems, 16 * perk.gemFactor);
    }
}

TEST_F(BallPerksTest, OnlyTheMarbleLandsOnAFakeTile) {
    writeCourse("fake.txt", ". . F . .\n");
    for (const Perk& perk : perks) {
        SCOPED_TRACE(perk.model);
        GameObject& ball = play(perk, "fake.txt");
        float lowest = ball.transform().position().y;
        framesUntil([&] { lowest = std::min(lowest, ball.transform().position().y); return false; }, 60);
        EXPECT_EQ(game->engine().scene().find("fakeTile") == nullptr, perk.landsOnFake) << "the tile is used up";
        EXPECT_EQ(game->engine().audio().playCount("bounce"), perk.landsOnFake ? 1 : 0);
        EXPECT_EQ(lowest < -0.5f, !perk.landsOnFake) << "the others fall through";
    }
}

TEST_F(BallPerksTest, TheBiomeAndBowlingBallsTakeTwoAndThreeHits) {
    writeCourse("open.txt", "G G G G G\n");
    for (const Perk& perk : perks) {
        SCOPED_TRACE(perk.model);
        play(perk, "open.txt");
        int hits = 0;
        while (!game->engine().scene().find("saveMe") && hits < 5) {
            FrameInput missile;
            missile.contacts.push_back({"missile", true});
            game->runFrame(missile);
            ++hits;
        }
        EXPECT_EQ(hits, perk.hits);
    }
}
