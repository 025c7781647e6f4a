/*
 * Paints the reward pictures, hearts and a chest, from formulas instead of image files. Each
 * public function works out its proportions from the size and hands a shading function to the
 * sprite, which runs it for every pixel when the picture is first needed. Shading starts from a
 * clear pixel and lays shapes over it from back to front, each shape given as a signed distance
 * that becomes a soft-edged coverage. The shapes treat y as pointing up, so the first row of
 * pixels is the bottom one.
 */
#include "scenes/RewardPictures.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace skyhop::RewardPictures {

namespace {

constexpr glm::vec4 heartRed{0.93f, 0.2f, 0.32f, 1.0f};
constexpr glm::vec4 heartShine{1.0f, 0.62f, 0.7f, 1.0f};
constexpr glm::vec4 wood{0.62f, 0.36f, 0.18f, 1.0f};
constexpr glm::vec4 darkWood{0.42f, 0.22f, 0.1f, 1.0f};
constexpr glm::vec4 gold{1.0f, 0.8f, 0.28f, 1.0f};

// Lays colour over the picture where coverage (0 to 1) says.
void over(glm::vec4& pixel, glm::vec4 color, float coverage) {
    const float a = std::clamp(coverage, 0.0f, 1.0f) * color.a;
    // A still clear pixel takes the new colour whole and only its alpha follows the coverage;
    // mixing with the clear black would darken the soft edges. At coverage 0.5, red on a clear
    // pixel stays pure red with alpha 0.5, while on an opaque pixel it mixes half and half and
    // alpha stays 1.
    pixel = glm::vec4(glm::mix(glm::vec3(pixel), glm::vec3(color), pixel.a > 0.0f ? a : 1.0f), a + pixel.a * (1.0f - a));
}

// Coverage from a signed distance in pixels: inside below 0, a one-pixel soft edge.
float cover(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

// A picture painted when first drawn; content says what it depicts, so that equal pictures share
// one texture.
SpriteRef paint(int size, std::string name, std::string content, std::function<glm::vec4(glm::vec2 pixel)> shade) {
    auto painter = [size, shade = std::move(shade)] {
        std::vector<std::uint8_t> pixels;
        pixels.reserve(static_cast<size_t>(size * size * 4));
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                // Sampled at the pixel's middle, hence the added 0.5.
                const glm::vec4 c = shade({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
                for (int i = 0; i < 4; ++i) pixels.push_back(static_cast<std::uint8_t>(std::clamp(c[i], 0.0f, 1.0f) * 255.0f + 0.5f));
            }
        return pixels;
    };
    // The content key must hold everything that changes the pixels, or different pictures would
    // share a texture. The size is added here, as in rewardChest:128; the name is not part of the
    // key.
    return std::make_shared<Sprite>(std::move(name), size, size, std::move(content) + ":" + std::to_string(size), std::move(painter));
}

// The classic heart curve (x^2 + y^2 - 1)^3 - x^2 y^3 <= 0, centred at centre and radius pixels
// across; the value is scaled to read as a rough distance in pixels.
float heartDistance(glm::vec2 pixel, glm::vec2 centre, float radius) {
    // The scale puts the lower tip, at y = -1 on the curve, 0.8 of radius below the centre. Only
    // the sign of the result is exact: the centre gives -0.6 times radius.
    const glm::vec2 p = (pixel - centre) / radius * 1.25f;
    const float a = p.x * p.x + p.y * p.y - 1.0f;
    return (a * a * a - p.x * p.x * p.y * p.y * p.y) * radius * 0.6f;
}

void drawHeart(glm::vec4& pixel, glm::vec2 at, glm::vec2 centre, float radius) {
    // The dark heart is 8 percent larger and a little lower, so it shows as a rim that is thickest
    // underneath.
    over(pixel, glm::vec4(0.45f, 0.05f, 0.12f, 1.0f), cover(heartDistance(at, centre + glm::vec2(0.0f, -radius * 0.06f), radius * 1.08f)));
    over(pixel, heartRed, cover(heartDistance(at, centre, radius)));
    const glm::vec2 shine = centre + glm::vec2(-radius * 0.38f, radius * 0.3f);
    // Multiplying the two coverages keeps the shine inside the heart.
    over(pixel, heartShine, cover(glm::length(at - shine) - radius * 0.16f) * cover(heartDistance(at, centre, radius)));
}

float boxDistance(glm::vec2 pixel, glm::vec2 centre, glm::vec2 half, float round) {
    // The half size includes the rounding, so round must not exceed the smaller half. With half
    // (10, 5) and round 2, a point 12 to the right gives d = (4, -3) and a distance of 4 - 2 = 2.
    const glm::vec2 d = glm::abs(pixel - centre) - half + glm::vec2(round);
    return glm::length(glm::max(d, glm::vec2(0.0f))) + std::min(std::max(d.x, d.y), 0.0f) - round;
}

}  // namespace

SpriteRef hearts(int size, int count, std::string name) {
    const float s = static_cast<float>(size);
    // A count of 0 or less draws one heart and more than 3 draws three. The key uses the clamped
    // number, so counts 3 and 5 share a texture.
    const int n = std::clamp(count, 1, 3);
    const float radius = s * (n == 1 ? 0.4f : n == 2 ? 0.32f : 0.27f);
    return paint(size, std::move(name), "rewardHearts" + std::to_string(n), [=](glm::vec2 at) {
        glm::vec4 pixel(0.0f);
        for (int i = 0; i < n; ++i) {
            // Centres the row: three hearts at size 100 have radius 27 and offsets of -28.35, 0
            // and 28.35.
            const float offset = (static_cast<float>(i) - static_cast<float>(n - 1) / 2.0f) * radius * 1.05f;
            // The test for n == 3 is needed because (n - 1) / 2 is 0 for one and for two hearts,
            // which would lift the first.
            const float lift = (i == (n - 1) / 2 && n == 3) ? radius * 0.25f : 0.0f;
            drawHeart(pixel, at, {s * 0.5f + offset, s * 0.48f + lift}, radius);
        }
        return pixel;
    });
}

SpriteRef chest(int size, std::string name) {
    const float s = static_cast<float>(size);
    // Captured by value, since the painting happens after this function has returned.
    return paint(size, std::move(name), "rewardChest", [=](glm::vec2 at) {
        glm::vec4 pixel(0.0f);
        const glm::vec2 body{s * 0.5f, s * 0.36f};
        const glm::vec2 lid{s * 0.5f, s * 0.64f};
        over(pixel, darkWood, cover(boxDistance(at, body, {s * 0.42f, s * 0.22f}, s * 0.04f)));
        over(pixel, wood, cover(boxDistance(at, body, {s * 0.39f, s * 0.19f}, s * 0.03f)));
        // The lid reaches down to 0.52 of the size and the body up to 0.58, so the lid must come
        // second to cover the body's top edge.
        over(pixel, darkWood, cover(boxDistance(at, lid, {s * 0.44f, s * 0.12f}, s * 0.1f)));
        over(pixel, wood, cover(boxDistance(at, lid + glm::vec2(0.0f, s * 0.01f), {s * 0.41f, s * 0.095f}, s * 0.08f)));
        // Each band runs from 0.14 to 0.76 of the height, exactly from the body's bottom to the
        // lid's top.
        for (const float x : {s * 0.22f, s * 0.78f})
            over(pixel, gold, cover(boxDistance(at, {x, s * 0.45f}, {s * 0.04f, s * 0.31f}, s * 0.01f)));
        over(pixel, gold, cover(boxDistance(at, {s * 0.5f, s * 0.5f}, {s * 0.12f, s * 0.13f}, s * 0.04f)));
        drawHeart(pixel, at, {s * 0.5f, s * 0.5f}, s * 0.08f);
        return pixel;
    });
}

}  // namespace skyhop::RewardPictures
