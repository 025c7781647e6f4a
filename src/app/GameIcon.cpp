#include "app/GameIcon.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <string>

namespace skyhop {

namespace {

// The first course's colours (its sky, its tiles) and the standard ball's.
constexpr glm::vec3 skyTop{0.22f, 0.5f, 0.95f};
constexpr glm::vec3 skyBottom{0.8f, 0.88f, 0.97f};
constexpr std::array<glm::vec3, 2> tileTops{{{0.24f, 0.76f, 0.86f}, {0.32f, 0.82f, 0.86f}}};
constexpr glm::vec3 ballColour{1.0f, 0.5f, 0.3f};
constexpr glm::vec3 stripeColour{1.0f, 0.86f, 0.6f};

// Everything is laid out on a unit square, y down.
constexpr float cornerRadius = 0.2f;
constexpr glm::vec2 tileHalf{0.21f, 0.095f};  // a tile's top seen from above and in front: a rhombus
constexpr float tileDepth = 0.06f;
struct TilePlace {
    glm::vec2 centre;
    int shade;
};
// The two back tiles first, so that the front one covers them.
constexpr std::array<TilePlace, 3> tiles{{{{0.27f, 0.64f}, 1}, {{0.73f, 0.64f}, 1}, {{0.5f, 0.76f}, 0}}};
constexpr glm::vec2 ballCentre{0.5f, 0.4f};
constexpr float ballRadius = 0.17f;
constexpr glm::vec2 shadowCentre{0.5f, 0.76f};
constexpr glm::vec2 shadowRadii{0.12f, 0.04f};
constexpr int samplesPerSide = 4;

bool insideRoundedSquare(glm::vec2 p) {
    const glm::vec2 inner = glm::max(glm::abs(p - glm::vec2(0.5f)) - glm::vec2(0.5f - cornerRadius), glm::vec2(0.0f));
    return glm::length(inner) <= cornerRadius;
}

glm::vec3 ballShade(glm::vec2 offset) {
    const glm::vec2 flat = offset / ballRadius;
    const glm::vec3 normal{flat.x, -flat.y, std::sqrt(std::max(0.0f, 1.0f - glm::dot(flat, flat)))};
    const glm::vec3 light = glm::normalize(glm::vec3(-0.5f, 0.7f, 0.6f));
    const bool onStripe = std::abs(glm::dot(normal, glm::normalize(glm::vec3(0.3f, 1.0f, 0.2f)))) < 0.22f;
    const glm::vec3 base = onStripe ? stripeColour : ballColour;
    const float diffuse = std::max(0.0f, glm::dot(normal, light));
    const float highlight = std::pow(std::max(0.0f, glm::dot(glm::reflect(-light, normal), glm::vec3(0, 0, 1))), 24.0f);
    return glm::min(base * (0.35f + 0.7f * diffuse) + glm::vec3(0.6f * highlight), glm::vec3(1.0f));
}

// The colour of one point of the square, inside its rounded corners.
glm::vec3 colourAt(glm::vec2 p) {
    glm::vec3 colour = glm::mix(skyTop, skyBottom, p.y);
    for (const TilePlace& tile : tiles) {
        const glm::vec2 d = p - tile.centre;
        // Half the rhombus's height at this column; the tile's side is the rhombus swept down.
        const float halfHeight = tileHalf.y * (1.0f - std::abs(d.x) / tileHalf.x);
        if (halfHeight < 0.0f) continue;
        if (std::abs(d.y) <= halfHeight) colour = tileTops[static_cast<size_t>(tile.shade)];
        else if (d.y > 0.0f && d.y - tileDepth <= halfHeight) colour = tileTops[0] * (d.x < 0.0f ? 0.55f : 0.7f);
    }
    const glm::vec2 fromShadow = (p - shadowCentre) / shadowRadii;
    if (glm::dot(fromShadow, fromShadow) <= 1.0f) colour *= 0.65f;
    const glm::vec2 fromBall = p - ballCentre;
    if (glm::length(fromBall) <= ballRadius) colour = ballShade(fromBall);
    return colour;
}

}  // namespace

std::vector<std::uint8_t> GameIcon::paint(int size) {
    if (size < smallestSize || size > largestSize)
        throw std::invalid_argument("an icon is " + std::to_string(smallestSize) + " to " + std::to_string(largestSize) +
                                    " pixels square, not " + std::to_string(size));
    std::vector<std::uint8_t> rows(static_cast<size_t>(size) * static_cast<size_t>(size) * 4);
    const float step = 1.0f / static_cast<float>(size * samplesPerSide);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Several samples a pixel keep the edges smooth at the small sizes.
            glm::vec3 sum{0.0f};
            int covered = 0;
            for (int sy = 0; sy < samplesPerSide; ++sy) {
                for (int sx = 0; sx < samplesPerSide; ++sx) {
                    const glm::vec2 p{(static_cast<float>(x * samplesPerSide + sx) + 0.5f) * step,
                                      (static_cast<float>(y * samplesPerSide + sy) + 0.5f) * step};
                    if (!insideRoundedSquare(p)) continue;
                    sum += colourAt(p);
                    ++covered;
                }
            }
            std::uint8_t* pixel = &rows[(static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4];
            const glm::vec3 colour = covered > 0 ? sum / static_cast<float>(covered) : glm::vec3(0.0f);
            for (int channel = 0; channel < 3; ++channel)
                pixel[channel] = static_cast<std::uint8_t>(std::lround(std::clamp(colour[channel], 0.0f, 1.0f) * 255.0f));
            pixel[3] = static_cast<std::uint8_t>(covered * 255 / (samplesPerSide * samplesPerSide));
        }
    }
    return rows;
}

}  // namespace skyhop
