/*
 * Exercises text from bytes to pixels: decoding UTF-8, laying glyphs out in lines, filling the
 * pages of the glyph cache and painting whole words as sprites. The layout tests share one cache
 * for the suite, so glyphs made by an earlier test are still there in a later one, while the
 * layout object on top of it is new for each test. Most expectations compare two results with each
 * other rather than with fixed pixel sizes, so they do not hang on the metrics of a particular
 * font.
 */
#include "platform/render/FontLettering.h"
#include "platform/render/TextLayout.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace skyhop;

namespace {

// Text is measured and rasterised on the CPU, so these need fonts but no display.
class RenderText : public ::testing::Test {
protected:
    // GoogleTest runs this before it constructs the first fixture, which matters because the
    // layout member dereferences the pointer during construction.
    static void SetUpTestSuite() { glyphs = std::make_unique<GlyphCache>(); }
    static void TearDownTestSuite() { glyphs.reset(); }

    // The maximum is taken per component, so x and y of the result may come from different glyphs.
    static glm::vec2 rightmost(const TextBlock& block) {
        glm::vec2 edge{0.0f};
        for (const auto& glyph : block.glyphs) edge = glm::max(edge, glyph.position + glyph.size);
        return edge;
    }

    static std::unique_ptr<GlyphCache> glyphs;
    TextLayout layout{*glyphs};
};

std::unique_ptr<GlyphCache> RenderText::glyphs;

}  // namespace

TEST(RenderTextDecoding, Utf8BecomesCodePointsAndBadBytesStandForThemselves) {
    // The characters take one, two, three and four bytes in UTF-8, so every sequence length is
    // covered.
    EXPECT_EQ(decodeUtf8("A\u00e9\u25c6\U0001F600"), std::u32string(U"A\u00e9\u25c6\U0001F600"));
    // The byte 0xff cannot begin a sequence and becomes U+00FF. The literal is split because a hex
    // escape would otherwise take in the b as another digit.
    EXPECT_EQ(decodeUtf8("a\xff" "b"), std::u32string(U"a\u00ffb"));
    // These are the first two bytes of a three-byte sequence. With the third missing, both are
    // kept as characters of their own.
    EXPECT_EQ(decodeUtf8("\xe2\x97"), std::u32string(U"\u00e2\u0097"));
}

TEST_F(RenderText, BlanksTakeRoomButLeaveNoPicture) {
    const TextBlock& word = layout.layout("ab", 40, FontStyle::Bold, TextAlign::Left);
    const TextBlock& spaced = layout.layout("a b", 40, FontStyle::Bold, TextAlign::Left);
    EXPECT_EQ(word.glyphs.size(), 2u);
    // The blank adds no glyph, so both blocks hold two; it shows only in the width.
    EXPECT_EQ(spaced.glyphs.size(), 2u);
    EXPECT_GT(spaced.size.x, word.size.x + 5.0f);
}

TEST_F(RenderText, BiggerSizesMakeBiggerText) {
    const TextBlock small = layout.layout("Skyhop", 20, FontStyle::Regular, TextAlign::Left);
    const TextBlock& large = layout.layout("Skyhop", 80, FontStyle::Regular, TextAlign::Left);
    // The size ratio is 80 / 20 = 4, and the tolerance of a tenth leaves room for rounding to
    // whole pixels.
    EXPECT_NEAR(large.size.x / small.size.x, 4.0f, 0.4f);
    EXPECT_NEAR(large.size.y / small.size.y, 4.0f, 0.4f);
}

TEST_F(RenderText, GlyphsSitOnOneBaseline) {
    const TextBlock& block = layout.layout("xgx", 60, FontStyle::Regular, TextAlign::Left);
    ASSERT_EQ(block.glyphs.size(), 3u);
    // Position is the top left corner and y grows downwards, so the larger value hangs lower.
    const auto bottom = [&](size_t i) { return block.glyphs[i].position.y + block.glyphs[i].size.y; };
    EXPECT_NEAR(bottom(0), bottom(2), 1.0f);
    EXPECT_GT(bottom(1), bottom(0) + 5.0f);  // the g's tail hangs below the line
    EXPECT_LT(block.glyphs[0].position.x, block.glyphs[1].position.x);
}

TEST_F(RenderText, WrapsBetweenWordsAndOnLineBreaks) {
    const std::vector<RichText::Run> runs{{"one two three", 40}};
    // A width of zero sets no limit, which gives the length of the unbroken line to derive a
    // narrower limit from.
    const TextBlock single = layout.layout(runs, FontStyle::Regular, 0.0f, TextAlign::Left);
    const TextBlock wrapped = layout.layout(runs, FontStyle::Regular, single.size.x * 0.6f, TextAlign::Left);
    const TextBlock& broken = layout.layout(std::vector<RichText::Run>{{"one\ntwo", 40}}, FontStyle::Regular, 0.0f,
                                            TextAlign::Left);
    EXPECT_NEAR(wrapped.size.y, 2.0f * single.size.y, 1.0f);
    EXPECT_LE(rightmost(wrapped).x, single.size.x * 0.6f + 1.0f);
    EXPECT_NEAR(broken.size.y, 2.0f * single.size.y, 1.0f);
    // The blank at which the line breaks had no glyph to begin with, so wrapping keeps all 11
    // letters.
    EXPECT_EQ(wrapped.glyphs.size(), single.glyphs.size());
}

TEST_F(RenderText, AlignmentMovesShortLinesWithinTheBlock) {
    const std::vector<RichText::Run> runs{{"a much longer line\nshort", 30}};
    // The last glyph belongs to the short line, which has slack to move in because the longer line
    // sets the width of the block.
    const auto lastGlyphX = [&](TextAlign align) {
        return layout.layout(runs, FontStyle::Regular, 0.0f, align).glyphs.back().position.x;
    };
    EXPECT_LT(lastGlyphX(TextAlign::Left), lastGlyphX(TextAlign::Center));
    EXPECT_LT(lastGlyphX(TextAlign::Center), lastGlyphX(TextAlign::Right));
}

TEST_F(RenderText, RichTextSizesShareALineAndItsBaseline) {
    const TextBlock mixed = layout.layout(RichText::parse("a<size=60>B</size>", 20), FontStyle::Bold, 0.0f,
                                          TextAlign::Left);
    const TextBlock& plain = layout.layout(RichText::parse("aB", 20), FontStyle::Bold, 0.0f, TextAlign::Left);
    ASSERT_EQ(mixed.glyphs.size(), 2u);
    // The size ratio is 60 / 20 = 3; asking for 2.5 leaves slack for rounding.
    EXPECT_GT(mixed.glyphs[1].size.y, 2.5f * plain.glyphs[1].size.y);
    // Neither letter has a tail, so their bottom edges mark the baseline whatever their sizes.
    EXPECT_NEAR(mixed.glyphs[0].position.y + mixed.glyphs[0].size.y, mixed.glyphs[1].position.y + mixed.glyphs[1].size.y, 1.0f);
    EXPECT_GT(mixed.size.y, 2.5f * plain.size.y);
}

TEST_F(RenderText, NewGlyphsMarkTheirPageRowsForUpload) {
    // The cache is shared, so rows left dirty by earlier tests have to be cleared first. The size
    // and letters used next appear in no other test here, which forces them to be rasterised now.
    for (auto& page : glyphs->pages()) page.markClean();
    layout.layout("\u00c5\u00d8", 123, FontStyle::Bold, TextAlign::Left);
    const auto& page = glyphs->pages().back();
    ASSERT_TRUE(page.dirty());
    // Dirty rows run from dirtyTop up to but not including dirtyBottom, and a row is pageSize * 4
    // bytes. The count is of bytes, not of pixels.
    const auto coverage = std::count_if(page.pixels.begin() + page.dirtyTop * GlyphCache::pageSize * 4,
                                        page.pixels.begin() + page.dirtyBottom * GlyphCache::pageSize * 4,
                                        [](std::uint8_t value) { return value > 128; });
    EXPECT_GT(coverage, 400);
}

TEST_F(RenderText, AGlyphLargerThanAPageIsCutToThePage) {
    const GlyphCache::Glyph& huge = glyphs->glyph(FontStyle::Bold, 3 * GlyphCache::pageSize, U'W');
    EXPECT_LE(huge.size.x, static_cast<float>(GlyphCache::pageSize));
    EXPECT_LE(huge.size.y, static_cast<float>(GlyphCache::pageSize));
    EXPECT_LE(huge.uvMax.x, 1.0f);
    EXPECT_LE(huge.uvMax.y, 1.0f);
    // Cutting must still leave a large piece; an empty glyph would satisfy the limits above.
    EXPECT_GT(huge.size.y, 0.5f * static_cast<float>(GlyphCache::pageSize));
}

TEST_F(RenderText, TextBecomesASpriteWithInkInTheTextColour) {
    Font font(Font::pathFor(FontStyle::Bold));
    const auto sprite = font.textSprite("Hi", 48, {1.0f, 0.0f, 0.0f, 1.0f});
    ASSERT_GT(sprite->width(), 20);
    ASSERT_GT(sprite->height(), 30);
    int red = 0;
    // Only nearly opaque pixels with strong red and little green count, which leaves out the faded
    // edges of the letters.
    for (size_t i = 0; i < sprite->pixels().size(); i += 4)
        red += sprite->pixels()[i] > 200 && sprite->pixels()[i + 1] < 40 && sprite->pixels()[i + 3] > 200;
    EXPECT_GT(red, 100);
}

TEST_F(RenderText, TextIsMeasuredAtTheSizeItIsDrawn) {
    Font font(Font::pathFor(FontStyle::Bold));
    for (const char* text : {"f", "finish", "Hi there"}) {
        SCOPED_TRACE(text);
        const glm::ivec2 measured = font.textSize(text, 96);
        const auto sprite = font.textSprite(text, 96, glm::vec4(1.0f));
        // A caller that reserves room by textSize() relies on the sprite filling exactly that many
        // pixels.
        EXPECT_EQ(measured, glm::ivec2(sprite->width(), sprite->height()));
    }
    EXPECT_GT(font.textSize("finish", 96).x, font.textSize("f", 96).x);
}

// A picture of text has no size and no pixels until something that draws it paints it with fonts;
// a word's beginning is then drawn at the left of a canvas that fits the whole word.
TEST_F(RenderText, APictureOfTextIsPaintedByWhatDrawsItOnTheCanvasOfItsWord) {
    // The text to draw comes first and the word that sets the canvas second.
    const Sprite prefix("fi", Lettering{"fi", "finish", 96, true, glm::vec4(1.0f)});
    EXPECT_EQ(prefix.width(), 0);
    EXPECT_FALSE(prefix.painted());
    EXPECT_THROW(prefix.pixels(), std::logic_error);

    FontLettering fonts;
    // Painting works on a const sprite: it fills in the size and pixels that were absent until
    // now.
    prefix.paintWith(fonts);
    Font font(Font::pathFor(FontStyle::Bold));
    const glm::ivec2 word = font.textSize("finish", 96);
    ASSERT_EQ(glm::ivec2(prefix.width(), prefix.height()), word);
    ASSERT_EQ(prefix.pixels().size(), static_cast<size_t>(word.x * word.y * 4));
    // Ink is split at the measured width of the prefix. None may lie beyond it, which shows that
    // the rest of the word gave its room but was not drawn.
    const int prefixWidth = font.textSize("fi", 96).x;
    int inkLeft = 0;
    int inkRight = 0;
    for (int row = 0; row < word.y; ++row)
        for (int column = 0; column < word.x; ++column)
            (column < prefixWidth ? inkLeft : inkRight) += prefix.pixels()[static_cast<size_t>((row * word.x + column) * 4 + 3)] > 128;
    EXPECT_GT(inkLeft, 200);
    EXPECT_EQ(inkRight, 0);
}

TEST(RenderFont, MissingFontFileIsNamedInTheError) {
    // The message is examined, so the exception is caught by hand; FAIL() covers the case where
    // nothing is thrown.
    try {
        Font font("/nonexistent/font.ttf");
        FAIL() << "opened a missing font";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("/nonexistent/font.ttf"), std::string::npos);
    }
}
