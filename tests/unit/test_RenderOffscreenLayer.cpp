/*
 * Paints a tiny black and white checkerboard into an offscreen layer, draws the layer over targets
 * of several sizes and reads the result back. Grey pixels reveal blending between texels, while
 * pure black and white ones reveal a plain copy. The tests run the smoothing modes against the
 * ratio of target to layer, and at equal size, where the picture cannot tell the two apart, they
 * ask GL for the filter instead.
 */
#include "test_RenderGlFixture.h"

#include "platform/render/OffscreenLayer.h"

#include <string>

using namespace skyhop;
using skyhop::testing::GlTest;

namespace {

constexpr int layerSide = 4;

bool blackOrWhite(glm::ivec3 c) { return c == glm::ivec3(0) || c == glm::ivec3(255); }

// A checkerboard of single texels, painted into the layer.
void paintChecker(OffscreenLayer& layer) {
    // glClear obeys the scissor box, so a box of one pixel turns a clear into painting a single
    // texel, with no shader or geometry involved.
    layer.begin({layerSide, layerSide});
    glEnable(GL_SCISSOR_TEST);
    for (int y = 0; y < layerSide; ++y)
        for (int x = 0; x < layerSide; ++x) {
            const float shade = (x + y) % 2 == 0 ? 1.0f : 0.0f;
            glScissor(x, y, 1, 1);
            glClearColor(shade, shade, shade, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT);
        }
    // Left on, the scissor test would go on clipping later drawing to the last texel.
    glDisable(GL_SCISSOR_TEST);
    layer.end();
}

class RenderOffscreenLayer : public GlTest {
protected:
    // The checkerboard painted into the layer and stretched over a target of side pixels each way.
    Pixels stretched(OffscreenLayer& layer, int side) {
        const RenderTarget target(side, side, 0);
        // The target is bound before the layer is painted and not again afterwards, so end() has
        // to hand drawing back to it before drawOver().
        target.bind();
        glViewport(0, 0, side, side);
        paintChecker(layer);
        layer.drawOver();
        return {target.size(), target.readPixels()};
    }
};

}  // namespace

TEST_F(RenderOffscreenLayer, AHalfSizeLayerIsCopiedSharplyAndOtherSizesAreBlended) {
    struct Case {
        OffscreenLayer::Smoothing smoothing;
        int side;
        bool sharp;
    };
    using Smoothing = OffscreenLayer::Smoothing;
    // With a layer of 4, a side of 8 is the half size case; 12 and 6 are ratios of 3 and 1.5,
    // which have to blend.
    for (const Case& c : {Case{Smoothing::ExceptAtHalfSize, 8, true}, Case{Smoothing::ExceptAtHalfSize, 12, false},
                          Case{Smoothing::ExceptAtHalfSize, 6, false}, Case{Smoothing::Always, 8, false}}) {
        SCOPED_TRACE("stretched over " + std::to_string(c.side) + " pixels, " +
                     (c.smoothing == Smoothing::Always ? "always smoothed" : "smoothed but at half size"));
        OffscreenLayer layer(OffscreenLayer::Buffers::Colour, c.smoothing);
        const Pixels pixels = stretched(layer, c.side);
        const int plain = pixels.count({0.0f, 0.0f, static_cast<float>(c.side), static_cast<float>(c.side)}, blackOrWhite);
        if (!c.sharp) {
            // A single grey pixel is enough to prove blending.
            EXPECT_LT(plain, c.side * c.side);
            continue;
        }
        EXPECT_EQ(plain, c.side * c.side);
        for (int y = 0; y < c.side; ++y)
            for (int x = 0; x < c.side; ++x) {
                // Each texel covers a block of 2 by 2 pixels: pixel (5, 2) shows texel (2, 1),
                // whose sum of 3 is odd, so it is black.
                const int shade = (x / 2 + y / 2) % 2 == 0 ? 255 : 0;
                ASSERT_EQ(pixels.at({static_cast<float>(x), static_cast<float>(y)}), glm::ivec3(shade)) << x << ", " << y;
            }
    }
}

TEST_F(RenderOffscreenLayer, ALayerLaidOverItsOwnSizeIsCopiedFromTheNearestTexel) {
    using Smoothing = OffscreenLayer::Smoothing;
    for (const Smoothing smoothing : {Smoothing::Always, Smoothing::ExceptAtHalfSize}) {
        SCOPED_TRACE(smoothing == Smoothing::Always ? "always smoothed" : "smoothed but at half size");
        OffscreenLayer layer(OffscreenLayer::Buffers::Colour, smoothing);
        const Pixels pixels = stretched(layer, layerSide);
        for (int y = 0; y < layerSide; ++y)
            for (int x = 0; x < layerSide; ++x)
                ASSERT_EQ(pixels.at({static_cast<float>(x), static_cast<float>(y)}), glm::ivec3((x + y) % 2 == 0 ? 255 : 0))
                    << x << ", " << y;
        // Blending four texels would give the same picture here, at a software rasteriser's
        // far higher cost per pixel.
        layer.bindTexture(GL_TEXTURE0);
        // The query reads the texture that is bound, and comes after the drawing so that it sees
        // the filters used for this size.
        for (const GLenum filter : {GL_TEXTURE_MAG_FILTER, GL_TEXTURE_MIN_FILTER}) {
            GLint used = 0;
            glGetTexParameteriv(GL_TEXTURE_2D, filter, &used);
            EXPECT_EQ(used, GL_NEAREST) << (filter == GL_TEXTURE_MAG_FILTER ? "magnifying" : "minifying");
        }
    }
}
