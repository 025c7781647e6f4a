/*
 * Plays levels and menus with a bot in a game without a window, and checks that the costly assets
 * are only referred to, not produced. Sounds may be counted but not synthesised, and pictures may
 * be assigned but not painted. The last test compares references across two levels and two games
 * to show that both kinds of asset are shared.
 */
#include "app/AutoPlayer.h"
#include "app/HeadlessGame.h"
#include "platform/audio/SoundBank.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "scenes/GameContext.h"
#include "state/SceneNumbers.h"

#include <gtest/gtest.h>

#include <set>

using namespace skyhop;

namespace {

constexpr int level2 = 2;
constexpr int level3 = 3;

// Every picture the scene's objects show, in the world and on the pages.
std::set<SpriteRef> picturesOf(const Scene& scene) {
    // A set counts a picture once however many objects show it, so its size is the number of
    // different pictures.
    std::set<SpriteRef> pictures;
    for (const auto& object : scene.objects()) {
        for (const MeshRenderer* renderer : object->getComponents<MeshRenderer>()) pictures.insert(renderer->material.texture);
        for (const SpriteRenderer* renderer : object->getComponents<SpriteRenderer>()) pictures.insert(renderer->sprite);
        for (const Image* image : object->getComponents<Image>()) pictures.insert(image->sprite);
    }
    // Renderers and images without a picture put a null in the set, which the caller would
    // otherwise count and dereference.
    pictures.erase(nullptr);
    return pictures;
}

// Gives null both when the scene has no such tile and when the tile has no texture. Two nulls
// would compare equal, so a caller has to rule out null before comparing faces.
SpriteRef goodTileFace(const Scene& scene) {
    const GameObject* tile = scene.find("goodTile");
    return tile ? tile->getComponent<MeshRenderer>()->material.texture : nullptr;
}

class HeadlessGameTest : public ::testing::Test {
protected:
    void SetUp() override { game.engine().log().setEcho(false); }

    // Plays the level with the bot for a few seconds: long enough to bounce on several tiles.
    void play(int level, int frames) {
        game.load({level, {}});
        AutoPlayer bot(game.engine());
        // The bot is asked before each frame runs, so its answer rests on the state the previous
        // frame left.
        for (int frame = 0; frame < frames; ++frame) game.runFrame(bot.nextFrame());
    }

    HeadlessGame game{std::nullopt};
};

}  // namespace

TEST_F(HeadlessGameTest, PlayingCountsSoundsWithoutSynthesisingAny) {
    play(level2, 300);
    // At least three bounces must have been counted, or the checks below could pass merely because
    // nothing was played.
    ASSERT_GT(game.engine().audio().playCount("bounce"), 2);
    // The clips belong to the whole process, so one synthesised earlier in the same run would fail
    // here as well.
    const SoundBank& sounds = game.context().sounds;
    for (const AudioClipRef& clip : {sounds.bounce, sounds.gem, sounds.win, sounds.lose, sounds.music}) {
        ASSERT_NE(clip, nullptr);
        EXPECT_FALSE(clip->ready()) << clip->name() << " was synthesised";
    }
}

TEST_F(HeadlessGameTest, ScenesAreBuiltAndPlayedWithoutPaintingAPicture) {
    // Tile faces, ball stripes, page panels and buttons; cards, panels and buttons of the menus.
    const struct {
        int scene;
        size_t fewestPictures;
    } cases[] = {{level2, 5}, {scenes::levelSelect, 3}, {scenes::ballShop, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        play(c.scene, 300);
        const std::set<SpriteRef> pictures = picturesOf(game.engine().scene());
        // An almost empty scene would pass the loop below without proving anything, hence the
        // lower bound for each scene.
        ASSERT_GE(pictures.size(), c.fewestPictures);
        for (const SpriteRef& picture : pictures) EXPECT_FALSE(picture->painted()) << picture->name() << " was painted";
    }
}

TEST_F(HeadlessGameTest, EveryGameOfTheProcessSharesTheSoundsAndEveryLevelThePictures) {
    game.load({level2, {}});
    const SpriteRef face = goodTileFace(game.engine().scene());
    ASSERT_NE(face, nullptr);
    game.load({level3, {}});
    EXPECT_EQ(goodTileFace(game.engine().scene()), face);

    // The second game is created while the first is still alive, so both hold their assets at the
    // same time.
    HeadlessGame other(std::nullopt);
    other.engine().log().setEcho(false);
    other.load({level2, {}});
    EXPECT_EQ(goodTileFace(other.engine().scene()), face);
    EXPECT_EQ(other.context().sounds.bounce, game.context().sounds.bounce);
    EXPECT_EQ(other.context().sounds.music, SoundBank::shared().music);
}
