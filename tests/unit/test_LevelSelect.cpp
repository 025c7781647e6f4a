/*
 * Plays the level select screen without a window and checks its card, its banner, the start of a
 * level and the note about a broken course. Most tests open the scene, set the static
 * nextLevel::picklevel and run a frame, after which the card's picture and levelChange::canPlay
 * follow the choice. Preferences decide whether a level is locked. The last test needs no game and
 * checks only how the note breaks long text.
 */
#include "app/HeadlessGame.h"
#include "menus/CourseErrorNote.h"
#include "menus/levelChange.h"
#include "menus/nextLevel.h"
#include "menus/selectLevel.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/Image.h"
#include "scenes/GameContext.h"
#include "services/HouseAdverts.h"

#include "CommandRun.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

using namespace skyhop;

namespace {

constexpr int levelSelect = 12;

class LevelSelectTest : public ::testing::Test {
protected:
    LevelSelectTest() { game.engine().log().setEcho(false); }

    void open() { game.load({levelSelect, {}}); }
    // Looked up anew at each call, so it also works after another open(). The scene must be loaded
    // first, since the result of find is used directly.
    levelChange& card() { return *game.engine().scene().find("levelChange")->getComponent<levelChange>(); }
    const SpriteRef& shownPicture() { return game.engine().scene().find("level")->getComponent<Image>()->sprite; }
    // The cast is unchecked, so the game's advert service has to be a HouseAdverts.
    HouseAdverts& adverts() { return static_cast<HouseAdverts&>(*game.context().services.adverts); }
    void showBanner() {
        adverts().initialize("1234567", true);
        adverts().update(10.0f);
        adverts().showBanner(HouseAdverts::banner);
        // Makes sure the banner is really up, or a later check that it is hidden would prove
        // nothing. A failed ASSERT leaves only this helper, and the calling test goes on.
        ASSERT_TRUE(adverts().bannerShown());
    }

    HeadlessGame game{std::nullopt};
};

TEST_F(LevelSelectTest, EveryOpeningHidesTheBanner) {
    showBanner();
    open();
    EXPECT_FALSE(adverts().bannerShown());
    showBanner();
    game.runFrame();
    EXPECT_TRUE(adverts().bannerShown()) << "only the opening hides it, not every frame";
    // Opening a second time shows that the hiding belongs to each load and is not done just once
    // per game.
    open();
    EXPECT_FALSE(adverts().bannerShown());
}

TEST_F(LevelSelectTest, CardShowsTheLevelsOwnPictureOrTheLockedOne) {
    open();
    EXPECT_EQ(shownPicture(), card().level0);
    // Level 1 depends on the best distance of the level before it, playerBestDistance0. With none
    // stored the card is locked; with 51 it shows level1 after one more frame, without reopening
    // the scene.
    nextLevel::picklevel = 1.0f;
    game.runFrame();
    EXPECT_EQ(shownPicture(), card().locked);
    game.engine().prefs().setFloat("playerBestDistance0", 51.0f);
    game.runFrame();
    EXPECT_EQ(shownPicture(), card().level1);
}

TEST_F(LevelSelectTest, EveryLevelHasAPictureOfItsOwn) {
    open();
    const levelChange& shown = card();
    const SpriteRef pictures[] = {shown.level0, shown.level1, shown.level2, shown.level3,
                                  shown.level4, shown.level5, shown.level6, shown.level7,
                                  shown.level8, shown.level9, shown.level10, shown.locked};
    for (size_t i = 0; i < std::size(pictures); ++i) {
        ASSERT_TRUE(pictures[i]) << i;
        EXPECT_GT(pictures[i]->width(), 0);
        // Comparing each picture with those before it covers all 66 pairs of the twelve once.
        // Name, content and pixels are compared separately, so one image under two names is caught
        // as well.
        for (size_t j = 0; j < i; ++j) {
            EXPECT_NE(pictures[i]->name(), pictures[j]->name()) << i << " and " << j;
            EXPECT_NE(pictures[i]->content(), pictures[j]->content()) << i << " and " << j;
            EXPECT_NE(pictures[i]->pixels(), pictures[j]->pixels()) << i << " and " << j;
        }
    }
}

// No control of the screen calls it, as it would start a locked level.
TEST_F(LevelSelectTest, CardStartsEvenALockedLevel) {
    open();
    nextLevel::picklevel = 3.0f;
    game.runFrame();
    // Confirms the level is locked before the click, or the test would show nothing special.
    ASSERT_EQ(levelChange::canPlay, 0);
    card().onClick();
    game.runFrame();
    // picklevel counts from 0 and scenes from 1, so choice 3 starts scene 4. The fallback of 1
    // differs from 4, so a preference that was never written fails here.
    EXPECT_EQ(game.engine().prefs().getFloat("currentLevel", 1.0f), 4.0f);
    EXPECT_EQ(game.engine().scenes().activeSceneNumber(), 4);
}

// A course changed on disk while the game runs: PLAY tells why the level cannot start, and the
// player stays on the level select.
TEST_F(LevelSelectTest, ACourseBrokenOnDiskIsShownOnPlayAndThePlayerStays) {
    const TempFolder temp;
    const std::filesystem::path course = writeFile(temp.path() / "mine.txt", "G G G G G\nW W W W W\n");
    game.context().ownCourse = course;
    open();
    nextLevel::picklevel = 0.0f;
    game.runFrame();
    // These references are kept across play(), which works while the player stays in this scene.
    // After the last play(), which leaves it, they are not used again.
    const CourseErrorNote& note = *game.engine().scene().find("courseErrorNote")->getComponent<CourseErrorNote>();
    const GameObject& panel = *note.panel;
    EXPECT_FALSE(panel.activeSelf());
    const auto play = [&] {
        game.engine().scene().find("selectLevel")->getComponent<selectLevel>()->onClicked();
        game.runFrame();
        game.runFrame();
    };

    // The second row holds a Q, which is no tile letter. The course also lacks its W row now, but
    // the note has to name the unknown tile.
    writeFile(course, "G G G G G\nG Q G G G\n");
    play();
    EXPECT_EQ(game.engine().scenes().activeSceneNumber(), levelSelect);
    EXPECT_TRUE(panel.activeSelf());
    const std::string shown = note.text->text;
    EXPECT_NE(shown.find("cannot be played"), std::string::npos) << shown;
    EXPECT_NE(shown.find("unknown tile 'Q'"), std::string::npos) << shown;

    // Mending the file is enough: the next PLAY reads it again without the screen being reopened,
    // and choice 0 starts scene 1.
    writeFile(course, "G G G G G\nW W W W W\n");
    play();
    EXPECT_EQ(game.engine().scenes().activeSceneNumber(), 1);
}

TEST(CourseErrorNote, LongErrorsAreBrokenIntoLines) {
    // A hundred letters without a space leave no natural place to break, so the wrapping has to
    // cut inside a word.
    const std::string path(100, 'p');
    const std::string note = CourseErrorNote::wrapped(path + ":2:3: unknown tile 'Q' (G, Y, R, T, W, F or .)");
    size_t longest = 0;
    for (size_t start = 0; start <= note.size();) {
        // After the last newline find returns npos, which min turns into the end of the text. For
        // "ab\ncde" the lines measure 2 and 3, then start becomes 7, past the size of 6, and the
        // loop ends.
        const size_t end = std::min(note.find('\n', start), note.size());
        longest = std::max(longest, end - start);
        start = end + 1;
    }
    EXPECT_LE(longest, CourseErrorNote::lineLength);
    std::string joined = note;
    // With the newlines taken out, the path and position must read as one piece again, so a break
    // may add a newline there but not replace a character.
    std::erase(joined, '\n');
    EXPECT_NE(joined.find(path + ":2:3:"), std::string::npos) << "nothing of the error is lost";
}

}  // namespace
