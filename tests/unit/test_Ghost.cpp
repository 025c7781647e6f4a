/*
 * Checks recorded runs, the ghosts, from their bytes to the level: encoding a track, finding its
 * frame for a time, telling the better of two runs, keeping one run for each level in the store,
 * and racing it. The first tests and the store's work on small runs made by hand. The last fixture
 * has a bot play a real level again and again on one data folder, so the run stored by the first
 * play is the ghost of the second.
 */
#include "app/Autoplay.h"
#include "app/HeadlessGame.h"
#include "ball/ghostRecorder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "platform/store/DataFolder.h"
#include "platform/store/PreferenceStore.h"
#include "scenes/GameContext.h"
#include "state/GhostRuns.h"
#include "state/PreferenceKeys.h"
#include "state/Tags.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>

using namespace skyhop;
namespace fs = std::filesystem;

namespace {

// A run of the current build on course 7, the number the tests pass to best, so it is accepted
// unless a test changes one of the two. The track has two frames whatever steps says.
GhostRun runWith(int level, int steps, int gems, std::uint64_t course = 7) {
    GhostRun run;
    run.level = level;
    run.version = std::string(GhostRuns::buildVersion());
    run.course = course;
    run.steps = steps;
    run.gems = gems;
    run.track = {{0.1f, {0.0f, 1.0f, 0.0f}, 0}, {0.2f, {0.5f, 1.1f, 0.25f}, 1}};
    run.input = "load " + std::to_string(level) + "\n";
    return run;
}

}  // namespace

TEST(GhostTrack, ReadsBackBitForBitAndRefusesDamagedBytes) {
    const std::vector<GhostFrame> track = {
        {0.0f, {0.0f, 0.1f, 0.0f}, 0},
        {0.0166666675f, {-0.0f, 1.27f, 0.02f}, 0},
        {0.0333333351f, {-0.5f, 1.26999f, 0.25f}, 1},
        {0.05f, {1.0f, -3.0f, 54.5f}, 110},
        {9.5f, {std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest(), 1e-30f}, 2},
    };
    const std::string bytes = encodeGhostTrack(track);
    const auto back = decodeGhostTrack(bytes);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->size(), track.size());
    for (size_t i = 0; i < track.size(); ++i) {
        // The comparison of whole frames takes -0 and 0 as equal, so the bits of x are checked as
        // well; the second frame has a -0 there.
        EXPECT_EQ(std::bit_cast<std::uint32_t>((*back)[i].position.x), std::bit_cast<std::uint32_t>(track[i].position.x)) << i;
        EXPECT_EQ((*back)[i], track[i]) << i;
    }
    // Every cut of the bytes, and bytes with something after the track, are not a track.
    for (size_t length = 0; length < bytes.size(); ++length)
        EXPECT_FALSE(decodeGhostTrack(std::string_view(bytes).substr(0, length))) << length;
    EXPECT_FALSE(decodeGhostTrack(bytes + "x"));
    // Replaces the first six bytes, the header, and leaves the rest as it was.
    EXPECT_FALSE(decodeGhostTrack("ghost9" + bytes.substr(6)));
    // A track without frames is valid and must not be taken for damaged bytes.
    EXPECT_TRUE(decodeGhostTrack(encodeGhostTrack({})));
}

TEST(GhostTrack, ShowsTheLastFrameThatEndedByThenAndNothingAfterTheEnd) {
    GhostRun run;
    // The middle two frames share a time, as a paused game's frames do.
    run.track = {{0.1f, {}, 0}, {0.2f, {}, 1}, {0.2f, {}, 2}, {0.3f, {}, 3}};
    struct Case {
        float time;
        std::optional<std::size_t> frame;
    };
    // 0.15 lies between two frames and gives the earlier, 0; at 0.2 frames 1 and 2 both fit and
    // the later, 2, is given. Before the first time and after the last there is no frame.
    for (const Case& c : {Case{0.05f, std::nullopt}, Case{0.1f, 0}, Case{0.15f, 0}, Case{0.2f, 2}, Case{0.3f, 3},
                          Case{0.31f, std::nullopt}}) {
        EXPECT_EQ(run.frameAt(c.time), c.frame) << c.time;
        // From any frame the ghost stood at before, even a later one.
        for (std::size_t from = 0; from < run.track.size(); ++from) EXPECT_EQ(run.frameAt(c.time, from), c.frame) << c.time;
    }
}

TEST(GhostTrack, TheBetterRunGoesFurtherOrAsFarWithMoreGems) {
    struct Case {
        int steps, gems;
        bool beats;
    };
    // Measured against 50 steps and 20 gems: 51 steps win without a gem, 49 lose even with 99. An
    // equal run does not beat it, so the one already held stays.
    for (const Case& c : {Case{51, 0, true}, Case{50, 21, true}, Case{50, 20, false}, Case{50, 19, false},
                          Case{49, 99, false}})
        EXPECT_EQ(runWith(2, c.steps, c.gems).beats(runWith(2, 50, 20)), c.beats) << c.steps << " " << c.gems;
}

class GhostRunsTest : public ::testing::Test {
protected:
    GhostRunsTest() : store(DataFolder(temp.path()), log), ghosts(store, log) { log.setEcho(false); }

    void damageTrack(int level) {
        // Writes to the row directly, past GhostRuns, so level, version and course stay right and
        // only the track is bad.
        Statement update = store.database().prepare("UPDATE ghost_runs SET track = ?1 WHERE level = ?2");
        update.bindBlob(1, "ghost1\x05\x80").bindInteger(2, level);
        update.run();
    }

    int warnings(std::string_view text) const { return log.count(text); }

    // Members are built in this order and the later ones use the earlier: the store needs the
    // folder and the log, and the ghosts need the store.
    TempFolder temp;
    Log log;
    PreferenceStore store;
    GhostRuns ghosts;
};

TEST_F(GhostRunsTest, ANewBestReplacesTheGhostAndAWorseRunDoesNot) {
    EXPECT_TRUE(ghosts.offer(runWith(3, 40, 10)));
    EXPECT_FALSE(ghosts.offer(runWith(3, 39, 90)));
    EXPECT_FALSE(ghosts.offer(runWith(3, 40, 10)));
    EXPECT_EQ(ghosts.best(3, 7)->steps, 40);
    EXPECT_TRUE(ghosts.offer(runWith(3, 40, 11)));
    const std::optional<GhostRun> best = ghosts.best(3, 7);
    ASSERT_TRUE(best);
    EXPECT_EQ(best->gems, 11);
    EXPECT_EQ(best->track, runWith(3, 40, 11).track);
    EXPECT_EQ(best->input, "load 3\n");
    // Each level keeps its own.
    EXPECT_FALSE(ghosts.best(4, 7));
}

TEST_F(GhostRunsTest, ARunOfAnotherCourseOrBuildIsDroppedWithOneWarning) {
    ghosts.offer(runWith(3, 40, 10));
    // Asking for course 8 finds a run of course 7 and removes it. That is why the later question
    // for course 7 finds nothing either.
    EXPECT_FALSE(ghosts.best(3, 8));
    EXPECT_EQ(warnings("the ghost of scene 3 is dropped: its course has changed"), 1);
    EXPECT_FALSE(ghosts.stored(3));
    EXPECT_FALSE(ghosts.best(3, 7));
    // The second question met an empty place and not a bad row, so it added no line to the log.
    EXPECT_EQ(log.lines().size(), 1u);

    GhostRun older = runWith(5, 40, 10);
    older.version = "0.0.1";
    ghosts.offer(older);
    EXPECT_FALSE(ghosts.best(5, 7));
    EXPECT_EQ(warnings("the ghost of scene 5 is dropped: it was played on another build (0.0.1)"), 1);
    // A worse run of the changed course is now the level's ghost.
    EXPECT_TRUE(ghosts.offer(runWith(3, 2, 0, 8)));
}

TEST_F(GhostRunsTest, ADamagedRowIsDroppedAloneAndTheStoreIsKept) {
    store.setFloat("playerTotalCoins", 250.0f);
    ghosts.offer(runWith(3, 40, 10));
    ghosts.offer(runWith(4, 30, 5));
    damageTrack(3);
    EXPECT_FALSE(ghosts.best(3, 7));
    EXPECT_EQ(warnings("the ghost of scene 3 is dropped: it is damaged"), 1);
    EXPECT_TRUE(ghosts.best(4, 7));
    // The coins are in the same store, so dropping the bad row must not reset the rest.
    EXPECT_FLOAT_EQ(store.getFloat("playerTotalCoins", 0.0f), 250.0f);
    // A single step is enough, since the damaged run of 40 no longer counts.
    EXPECT_TRUE(ghosts.offer(runWith(3, 1, 0)));
}

namespace {

// Level 11 ("Level 10") has every hazard kind: missiles, saucers along and across the course,
// stop volumes.
constexpr int levelWithEveryHazard = 11;

struct Frame {
    glm::vec3 ball;
    std::optional<glm::vec3> ghost;
};

// A bot's run, with where the ball and the ghost were after every frame.
struct WatchedRun {
    BotRun bot;
    std::vector<Frame> frames;
    int bounces = 0;
};

class GhostInLevelTest : public ::testing::Test {
protected:
    GhostInLevelTest() : game(temp.path()) {
        game.engine().log().setEcho(false);
        // The game calls this after each frame, also inside playBotRun, so play needs no loop of
        // its own to fill the frames.
        game.afterFrame = [this] { watch(); };
    }

    WatchedRun play() {
        watched = {};
        // The bot breaks ties with the game's random numbers.
        game.engine().random().seed(1);
        // The count goes on from one run to the next, so the run's own bounces are the difference.
        const int bouncesBefore = game.engine().audio().playCount("bounce");
        watched.bot = playBotRun(game, {levelWithEveryHazard, {}});
        watched.bounces = game.engine().audio().playCount("bounce") - bouncesBefore;
        return watched;
    }

    void watch() {
        Scene& scene = game.engine().scene();
        GameObject* ball = scene.findWithTag(tags::player);
        // A frame without a ball is left out, so an index into frames counts the frames that had
        // one.
        if (!ball) return;
        GameObject* ghost = scene.find("ghostBall");
        watched.frames.push_back(
            {ball->transform().position(), ghost ? std::optional(ghost->transform().position()) : std::nullopt});
    }

    TempFolder temp;
    HeadlessGame game;
    WatchedRun watched;
};

}  // namespace

TEST_F(GhostInLevelTest, TheGhostIsWhereTheRecordedBallWasFrameForFrameAndChangesNothing) {
    // The store is empty, so no ghost shows in this run. It has to be won, and it leaves the
    // recording that the next run races.
    const WatchedRun first = play();
    ASSERT_EQ(first.bot.outcome, BotRun::Outcome::Won);
    for (const Frame& frame : first.frames) EXPECT_FALSE(frame.ghost);

    const WatchedRun raced = play();
    // Had the ghost touched the ball, set off a sound or used up a random number, the second run
    // could part from the first, as both start from the same seed.
    EXPECT_EQ(raced.bot.steps, first.bot.steps);
    EXPECT_EQ(raced.bot.gems, first.bot.gems);
    EXPECT_EQ(raced.bot.frames, first.bot.frames);
    EXPECT_EQ(raced.bounces, first.bounces);
    ASSERT_EQ(raced.frames.size(), first.frames.size());
    size_t ghostFrames = 0;
    for (size_t i = 0; i < raced.frames.size(); ++i) {
        // Compared exactly, without a tolerance: with the same seed and input, each position has
        // to come out the same to the last bit.
        EXPECT_EQ(raced.frames[i].ball, first.frames[i].ball) << "frame " << i;
        if (!raced.frames[i].ghost) continue;
        ++ghostFrames;
        // The same index on both sides: the ghost may not lag or lead by even one frame.
        EXPECT_EQ(*raced.frames[i].ghost, first.frames[i].ball) << "frame " << i;
    }
    // From the level's first frame to the one that booked the run.
    EXPECT_GE(ghostFrames + 2, first.frames.size());
    EXPECT_EQ(game.engine().log().count("the ghost of scene 11 is dropped: its course has changed"), 0);

    // The stored run is still there, so only this setting keeps the ghost away; the run must again
    // take the same number of frames.
    write(game.engine().prefs(), keys::ghostsOn, 0);
    const WatchedRun alone = play();
    EXPECT_EQ(alone.bot.frames, first.bot.frames);
    for (const Frame& frame : alone.frames) EXPECT_FALSE(frame.ghost);
}

TEST_F(GhostInLevelTest, ARunOfAChangedCourseIsDroppedNotRaced) {
    // Leaves a stored ghost for the shipped course, without which the checks below would say
    // nothing.
    play();
    const fs::path changed = temp.path() / "level11.txt";
    std::ifstream shipped(GameContext::defaultContentDir() / "courses" / "level11.txt");
    // The course is copied whole and only a line is added at its end, and that alone must make it
    // another course. The stream closes with the statement, before load reads the file.
    std::ofstream(changed) << shipped.rdbuf() << "# one more line\n";
    game.load({levelWithEveryHazard, changed});
    EXPECT_FALSE(game.engine().scene().find("ghostBall"));
    EXPECT_EQ(game.engine().log().count("the ghost of scene 11 is dropped: its course has changed"), 1);
}
