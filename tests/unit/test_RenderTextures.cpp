/*
 * Looks at generated pictures through their bytes and through their identity. A parameterised test
 * holds a list of generators to the basic shape of a sprite, and further tests sample single
 * pixels for coverage, direction, seams and wear. The rest concern sharing: asking again with
 * equal settings yields the same sprite, painting waits until the pixels are read, and the content
 * string tells different pictures apart.
 */
#include "platform/render/Textures.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <set>

using namespace skyhop;

namespace {

// Rows follow one another from row 0, with four bytes to a pixel. Nothing checks the range, so x
// and y have to lie inside the sprite. The channels come back as ints, so differences between them
// can go negative.
glm::ivec4 pixel(const Sprite& sprite, int x, int y) {
    const auto* p = &sprite.pixels()[static_cast<size_t>((y * sprite.width() + x) * 4)];
    return {p[0], p[1], p[2], p[3]};
}

struct Picture {
    std::string name;
    std::function<SpriteRef()> make;
};

void PrintTo(const Picture& picture, std::ostream* out) { *out << picture.name; }

class RenderTexturePictures : public ::testing::TestWithParam<Picture> {};

}  // namespace

TEST_P(RenderTexturePictures, HoldFourBytesForEveryPixelAndAreNotOneColour) {
    const auto sprite = GetParam().make();
    ASSERT_GT(sprite->width(), 0);
    ASSERT_GT(sprite->height(), 0);
    ASSERT_EQ(sprite->pixels().size(), static_cast<size_t>(sprite->width() * sprite->height() * 4));
    std::set<std::uint32_t> colours;
    // The four bytes are packed into one number, alpha included, so shapes that vary only in alpha
    // still count as more than one colour. Alpha is cast before its shift because 128 << 24 does
    // not fit a signed int.
    for (size_t i = 0; i < sprite->pixels().size(); i += 4)
        colours.insert(sprite->pixels()[i] | sprite->pixels()[i + 1] << 8 | sprite->pixels()[i + 2] << 16 |
                       static_cast<std::uint32_t>(sprite->pixels()[i + 3]) << 24);
    EXPECT_GT(colours.size(), 1u);
}

// The names become part of the test names, so they have to be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    Generators, RenderTexturePictures,
    ::testing::Values(Picture{"gradient", [] { return Textures::verticalGradient(glm::vec4(0.0f), glm::vec4(1.0f)); }},
                      Picture{"softDisc", [] { return Textures::softDisc(); }},
                      Picture{"star", [] { return Textures::star(); }},
                      Picture{"roundedRect", [] { return Textures::roundedRect(64, 32, 12.0f); }},
                      Picture{"buttonFace", [] { return Textures::buttonFace(64, 32, 12.0f, glm::vec4(0.5f), glm::vec4(1.0f)); }},
                      Picture{"clouds", [] { return Textures::clouds(64); }},
                      Picture{"tileFace", [] { return Textures::tileFace(64); }},
                      Picture{"crackedTileFace", [] { return Textures::crackedTileFace(64); }},
                      Picture{"markedTileFace", [] { return Textures::markedTileFace(64); }},
                      Picture{"stripes", [] { return Textures::stripes(32, 3, glm::vec4(1.0f), glm::vec4(0.0f, 0.0f, 0.0f, 1.0f)); }},
                      Picture{"checker", [] { return Textures::checker(32, 4, glm::vec4(1.0f), glm::vec4(0.0f, 0.0f, 0.0f, 1.0f)); }}),
    [](const auto& info) { return info.param.name; });

TEST(RenderTextures, RoundShapesAreSolidInTheMiddleAndClearOutside) {
    const auto disc = Textures::softDisc(64);
    // The middle of the disc may fall a little short of 255, whereas the panel further down has to
    // be fully opaque there.
    EXPECT_GT(pixel(*disc, 32, 32).a, 240);
    EXPECT_EQ(pixel(*disc, 0, 0).a, 0);
    const auto panel = Textures::roundedRect(64, 32, 12.0f);
    EXPECT_EQ(pixel(*panel, 32, 16).a, 255);
    EXPECT_EQ(pixel(*panel, 0, 0).a, 0);
    EXPECT_EQ(pixel(*panel, 63, 31).a, 0);
    // The straight edges are antialiased too: the outermost row half covered, the next one solid.
    EXPECT_GT(pixel(*panel, 32, 0).a, 64);
    EXPECT_LT(pixel(*panel, 32, 0).a, 192);
    EXPECT_EQ(pixel(*panel, 32, 1).a, 255);
}

TEST(RenderTextures, GradientRunsFromBottomToTop) {
    const auto gradient = Textures::verticalGradient({1.0f, 0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 1.0f, 1.0f}, 16);
    // Row 0 carries the first colour. The limits are loose, so the end rows need not hold the pure
    // colours.
    EXPECT_GT(pixel(*gradient, 0, 0).r, 200);
    EXPECT_LT(pixel(*gradient, 0, 0).b, 50);
    EXPECT_GT(pixel(*gradient, 0, 15).b, 200);
}

// The cloud layer repeats across the sky; a seam would show as a line.
TEST(RenderTextures, CloudsWrapAroundWithoutASeam) {
    const auto clouds = Textures::clouds(128);
    int seam = 0, inside = 0;
    for (int y = 0; y < 128; ++y) {
        // Columns 127 and 0 become neighbours when the picture repeats. Their step is measured
        // against that between columns 63 and 64, which are ordinary neighbours.
        seam = std::max(seam, std::abs(pixel(*clouds, 127, y).r - pixel(*clouds, 0, y).r));
        inside = std::max(inside, std::abs(pixel(*clouds, 64, y).r - pixel(*clouds, 63, y).r));
    }
    EXPECT_LE(seam, inside + 2);
    // The fixed limit still catches a visible seam when the inside of the picture happens to be
    // just as rough.
    EXPECT_LT(seam, 24);
}

TEST(RenderTextures, WornFacesDifferFromTheWholeFace) {
    const auto whole = Textures::tileFace(64);
    const auto cracked = Textures::crackedTileFace(64);
    const auto marked = Textures::markedTileFace(64);
    int crackedDarker = 0, markedDarker = 0;
    for (size_t i = 0; i < whole->pixels().size(); i += 4) {
        // Each comparison adds 0 or 1. A red value of 130 against 160 counts, since 150 < 160,
        // while 145 does not. The faces share one index, so they have to be of equal size.
        crackedDarker += cracked->pixels()[i] + 20 < whole->pixels()[i];
        markedDarker += marked->pixels()[i] + 20 < whole->pixels()[i];
    }
    EXPECT_GT(crackedDarker, 20);
    EXPECT_GT(markedDarker, 20);
}

TEST(RenderTextures, AskingTwiceForOnePictureGivesOneSpritePaintedOnlyWhenNeeded) {
    // Colours no other test asks for, so that nothing has painted this picture yet.
    const glm::vec4 first{0.11f, 0.22f, 0.33f, 1.0f}, second{0.44f, 0.55f, 0.66f, 1.0f};
    const SpriteRef asked = Textures::stripes(16, 3, first, second);
    const SpriteRef again = Textures::stripes(16, 3, first, second);
    EXPECT_EQ(asked, again);
    // This has to come before pixels() is called, because reading the pixels is what paints the
    // sprite.
    EXPECT_FALSE(asked->painted());
    EXPECT_EQ(asked->pixels().size(), 16u * 16u * 4u);
    EXPECT_TRUE(again->painted());
    // Both handles lead to one buffer, so the picture was not painted a second time.
    EXPECT_EQ(again->pixels().data(), asked->pixels().data());
}

TEST(RenderTextures, PicturesOfOtherSettingsAreOtherSprites) {
    const glm::vec4 white(1.0f), black(0.0f, 0.0f, 0.0f, 1.0f);
    const SpriteRef stripes = Textures::stripes(16, 3, white, black);
    // Each entry changes one thing about the first picture. The blue of 0.001 would round to 0 in
    // a byte, so that sprite is told apart by its settings and not by its pixels.
    const SpriteRef others[] = {
        Textures::stripes(16, 4, white, black), Textures::stripes(32, 3, white, black),
        Textures::stripes(16, 3, black, white), Textures::stripes(16, 3, white, {0.0f, 0.0f, 0.001f, 1.0f}),
        Textures::checker(16, 3, white, black),
    };
    std::set<std::string> contents{stripes->content()};
    for (const SpriteRef& other : others) {
        EXPECT_NE(other, stripes);
        contents.insert(other->content());
    }
    // The set drops duplicates, so 5 others and the original have to leave 6 distinct strings.
    EXPECT_EQ(contents.size(), std::size(others) + 1);
    EXPECT_NE(Textures::crackedTileFace(32, 3), Textures::crackedTileFace(32, 4));
}

TEST(RenderTextures, SpritesWithTheSamePixelsDepictTheSameContent) {
    const auto red = Sprite::solid("red", {1.0f, 0.0f, 0.0f, 1.0f});
    const auto alsoRed = Sprite::solid("also red", {1.0f, 0.0f, 0.0f, 1.0f});
    const auto green = Sprite::solid("green", {0.0f, 1.0f, 0.0f, 1.0f});
    // The names differ, so for solid sprites the content cannot depend on the name.
    EXPECT_EQ(red->content(), alsoRed->content());
    EXPECT_NE(red->content(), green->content());
    // Both sprites hold the same 8 bytes, 2 pixels of 4, so the content has to take in width and
    // height as well.
    const Sprite wide("wide", 2, 1, std::vector<std::uint8_t>(8, 255));
    const Sprite tall("tall", 1, 2, std::vector<std::uint8_t>(8, 255));
    EXPECT_NE(wide.content(), tall.content());
}
