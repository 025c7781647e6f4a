/*
 * Paints a ball without a renderer: each pixel gets the sphere's normal at that point, a shaded
 * colour and an alpha for how much of it the ball covers. Asking for a picture only builds its
 * content string and a painter with its own copy of the material; the painting waits until the
 * sprite's pixels are wanted.
 */
#include "scenes/BallPicture.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <vector>

namespace skyhop {

namespace {

glm::vec4 sample(const Sprite& picture, glm::vec2 uv) {
    // A uv of 1 on a picture 64 wide gives 64, one past the end; the clamp makes it 63.
    const int x = std::clamp(static_cast<int>(uv.x * static_cast<float>(picture.width())), 0, picture.width() - 1);
    const int y = std::clamp(static_cast<int>(uv.y * static_cast<float>(picture.height())), 0, picture.height() - 1);
    const std::uint8_t* pixel = &picture.pixels()[static_cast<size_t>((y * picture.width() + x) * 4)];
    return glm::vec4(pixel[0], pixel[1], pixel[2], pixel[3]) / 255.0f;
}

// The surface colour where the view meets the sphere at normal n, lit from the upper left.
glm::vec3 shade(const Material& look, glm::vec3 n) {
    // Longitude and latitude become uv: the normal towards the viewer, (0, 0, 1), lands on the
    // texture's centre, (0.5, 0.5).
    const glm::vec2 uv{0.5f + std::atan2(n.x, n.z) / glm::two_pi<float>(), 0.5f + std::asin(n.y) / glm::pi<float>()};
    glm::vec3 base = glm::vec3(look.color);
    if (look.texture) base *= glm::vec3(sample(*look.texture, uv));
    const glm::vec3 light = glm::normalize(glm::vec3(-0.45f, 0.6f, 0.65f));
    const float diffuse = 0.3f + 0.7f * std::max(glm::dot(n, light), 0.0f);
    const glm::vec3 half = glm::normalize(light + glm::vec3(0.0f, 0.0f, 1.0f));
    // Zero shininess has to be a case of its own, since a power of 0 is 1 and would whiten the
    // whole ball.
    const float gloss = look.shininess > 0.0f ? look.specular * std::pow(std::max(glm::dot(n, half), 0.0f), look.shininess) : 0.0f;
    return glm::min(base * diffuse + look.emissive + glm::vec3(gloss), glm::vec3(1.0f));
}

std::vector<std::uint8_t> paintBall(const Material& look, int size) {
    std::vector<std::uint8_t> pixels(static_cast<size_t>(size * size * 4));
    const float radius = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Pixel centres are mapped to -1 to 1: at size 4 the first is (0.5 - 2) / 2 = -0.75.
            const glm::vec2 p = (glm::vec2(x, y) + 0.5f - radius) / radius;
            const float r2 = glm::dot(p, p);
            // The distance to the rim in pixels, which smooths the edge: a centre half a pixel
            // inside gets alpha 128, one pixel or more inside gets 255.
            const float coverage = std::clamp((1.0f - std::sqrt(r2)) * radius, 0.0f, 1.0f);
            const glm::vec3 n{p.x, p.y, std::sqrt(std::max(1.0f - r2, 0.0f))};
            const glm::vec3 color = coverage > 0.0f ? shade(look, n) : glm::vec3(0.0f);
            std::uint8_t* pixel = &pixels[static_cast<size_t>((y * size + x) * 4)];
            for (int c = 0; c < 3; ++c) pixel[c] = static_cast<std::uint8_t>(std::lround(color[c] * 255.0f));
            pixel[3] = static_cast<std::uint8_t>(std::lround(coverage * 255.0f));
        }
    return pixels;
}

// What the picture depicts: a ball of that look at that size.
std::string contentOf(const Material& look, int size) {
    std::ostringstream out;
    // Nine digits tell any two floats apart, so looks that differ slightly do not share a content.
    out.precision(9);
    out << "ballPicture " << size;
    for (int c = 0; c < 4; ++c) out << ' ' << look.color[c];
    for (int c = 0; c < 3; ++c) out << ' ' << look.emissive[c];
    out << ' ' << look.shininess << ' ' << look.specular << " [" << (look.texture ? look.texture->content() : "") << ']';
    return out.str();
}

}  // namespace

SpriteRef ballPicture(const Material& look, int size, std::string name) {
    return std::make_shared<const Sprite>(std::move(name), size, size, contentOf(look, size),
                                          [look, size] { return paintBall(look, size); });
}

}  // namespace skyhop
