/*
 * Checks that textures are shared by what a sprite depicts rather than by the sprite object, so
 * equal pictures cost one painting and one upload. Counting pictures make the painting visible,
 * and the cache's own counters show the uploads. The last test follows the same promise through
 * the renderer when a level is loaded twice.
 */
#include "test_RenderGlFixture.h"

#include "app/HeadlessGame.h"
#include "platform/render/TextureCache.h"
#include "platform/render/Textures.h"

#include <atomic>

using namespace skyhop;
using skyhop::testing::GlTest;

namespace {

// A picture that counts how often it is painted.
SpriteRef countedPicture(const std::string& content, std::atomic<int>& paints) {
    // The painter holds the counter by reference, so the counter has to outlive the sprite. It
    // returns 4 * 4 pixels of 4 bytes.
    return std::make_shared<const Sprite>("counted", 4, 4, content, [&paints] {
        ++paints;
        return std::vector<std::uint8_t>(4 * 4 * 4, 200);
    });
}

class RenderTextureCache : public GlTest {};

}  // namespace

TEST_F(RenderTextureCache, TwoSpritesOfOneContentArePaintedAndUploadedOnce) {
    TextureCache cache;
    std::atomic<int> paints{0};
    const SpriteRef first = countedPicture("counted dots", paints);
    const SpriteRef second = countedPicture("counted dots", paints);
    const SpriteRef other = countedPicture("counted stripes", paints);

    const GLuint texture = cache.get(first);
    EXPECT_NE(texture, cache.white());
    EXPECT_EQ(cache.get(second), texture);
    EXPECT_EQ(cache.get(first), texture);
    EXPECT_EQ(cache.uploads(), 1);
    EXPECT_EQ(paints.load(), 1);
    // The second sprite was served by its content alone, so its painter did not run.
    EXPECT_FALSE(second->painted());

    EXPECT_NE(cache.get(other), texture);
    EXPECT_EQ(cache.uploads(), 2);
    EXPECT_EQ(paints.load(), 2);
    EXPECT_EQ(cache.size(), 2u);
}

TEST_F(RenderTextureCache, TextureOfAContentStaysWhileASpriteOfItLives) {
    TextureCache cache;
    std::atomic<int> paints{0};
    SpriteRef first = countedPicture("kept dots", paints);
    const SpriteRef second = countedPicture("kept dots", paints);
    cache.get(first);
    cache.get(second);
    // The sprite that caused the upload goes away while its twin lives on, so pruning must not tie
    // the texture to the first sprite.
    first.reset();
    cache.prune();
    EXPECT_EQ(cache.size(), 1u);
    cache.get(second);
    EXPECT_EQ(cache.uploads(), 1);
}

TEST_F(RenderTextureCache, ReloadingALevelUploadsNoPictureAgain) {
    HeadlessGame game(std::nullopt);
    game.engine().log().setEcho(false);
    game.load({2, {}});
    renderer().draw(game.engine());
    // The count after the first draw is the baseline, so uploads made before it do not matter.
    const int uploads = renderer().textureUploads();
    game.load({2, {}});
    renderer().draw(game.engine());
    EXPECT_EQ(renderer().textureUploads(), uploads);
    // The level's own pictures were drawn: the tile face among them.
    EXPECT_TRUE(Textures::tileFace()->painted());
}
