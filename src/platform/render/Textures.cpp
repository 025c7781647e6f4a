/*
 * Builds sprites from formulas instead of image files. Each public function hands picture a shade
 * function from uv to colour, along with the settings it depends on; picture turns those into a
 * content string, and shared returns the one sprite kept for it. Pixels are made later, when the
 * sprite runs its painter. Many shapes are signed distances, negative inside, turned into alpha or
 * brightness, and the random-looking ones depend only on their seed.
 */
#include "platform/render/Textures.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <sstream>
#include <unordered_map>
#include <vector>

namespace skyhop::Textures {

namespace {

std::uint8_t toByte(float value) {
    return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// The pixels of a picture: shade evaluated at the centre of every pixel.
template <class Shade>
std::vector<std::uint8_t> paint(int width, int height, const Shade& shade) {
    std::vector<std::uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    std::uint8_t* out = pixels.data();
    for (int y = 0; y < height; ++y) {
        // With 4 rows v runs 0.125, 0.375, 0.625, 0.875, so it never reaches 0 or 1. Row 0 has the
        // smallest v, which the gradients treat as the bottom.
        const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(height);
        for (int x = 0; x < width; ++x) {
            const glm::vec4 c = shade({(static_cast<float>(x) + 0.5f) / static_cast<float>(width), v});
            for (int i = 0; i < 4; ++i) *out++ = toByte(c[i]);
        }
    }
    return pixels;
}

void write(std::ostream& out, float value) { out << ' ' << value; }
void write(std::ostream& out, int value) { out << ' ' << value; }
void write(std::ostream& out, std::uint32_t value) { out << ' ' << value; }
void write(std::ostream& out, glm::vec4 value) {
    out << " (" << value.r << ',' << value.g << ',' << value.b << ',' << value.a << ')';
}

// What a picture depicts: its kind, its size and everything else it is painted from.
template <class... Settings>
std::string contentOf(const std::string& name, int width, int height, const Settings&... settings) {
    std::ostringstream out;
    // Nine significant digits tell any two different floats apart; fewer could give two pictures
    // the same content.
    out.precision(9);
    out << name << ' ' << width << 'x' << height;
    (write(out, settings), ...);
    return out.str();
}

// Every picture asked for in this process, by content: the same settings give the same sprite,
// painted once at most however many scenes show it.
SpriteRef shared(std::string name, int width, int height, std::string content, Sprite::Painter painter) {
    // Nothing is removed from the map, so its references keep the sprites alive until the process
    // ends.
    static std::mutex mutex;
    static std::unordered_map<std::string, SpriteRef> pictures;
    const std::lock_guard lock(mutex);
    auto [found, added] = pictures.try_emplace(content);
    if (added) found->second = std::make_shared<const Sprite>(std::move(name), width, height, content, std::move(painter));
    return found->second;
}

// The picture of that content, painted with shade when its pixels are first needed.
template <class Shade, class... Settings>
SpriteRef picture(std::string name, int width, int height, Shade shade, const Settings&... settings) {
    // Everything shade captures has to follow from the name, size and settings; otherwise a second
    // request could get a picture painted from other values.
    std::string content = contentOf(name, width, height, settings...);
    return shared(std::move(name), width, height, std::move(content),
                  [width, height, shade = std::move(shade)] { return paint(width, height, shade); });
}

// Repeatable pseudo-random value from 0 to 1 inclusive; the arithmetic is unsigned, so overflow
// simply wraps.
float hash2(int x, int y, std::uint32_t seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393U + static_cast<std::uint32_t>(y) * 668265263U + seed * 2246822519U;
    h = (h ^ (h >> 13)) * 1274126177U;
    return static_cast<float>((h ^ (h >> 16)) & 0xffffU) / 65535.0f;
}

// Smooth value noise on a lattice that wraps every `period` cells, so the picture tiles.
float tiledNoise(glm::vec2 p, int period, std::uint32_t seed) {
    const glm::vec2 cell = glm::floor(p);
    const glm::vec2 f = p - cell;
    const glm::vec2 s = f * f * (3.0f - 2.0f * f);
    const auto at = [&](int dx, int dy) {
        const int x = (static_cast<int>(cell.x) + dx) % period;
        const int y = (static_cast<int>(cell.y) + dy) % period;
        // Adding period makes a negative remainder positive. With period 4 and p.x = 3.5 the right
        // corner is 4 % 4 = 0, the same value the left edge uses.
        return hash2((x + period) % period, (y + period) % period, seed);
    };
    return glm::mix(glm::mix(at(0, 0), at(1, 0), s.x), glm::mix(at(0, 1), at(1, 1), s.x), s.y);
}

float fractalNoise(glm::vec2 uv, int basePeriod, int octaves, std::uint32_t seed) {
    float sum = 0.0f;
    float amplitude = 0.5f;
    float total = 0.0f;
    int period = basePeriod;
    for (int octave = 0; octave < octaves; ++octave) {
        // Scaling uv by the same period the noise wraps at makes every octave tile at uv 1; the
        // seed changes so octaves do not repeat one pattern.
        sum += amplitude * tiledNoise(uv * static_cast<float>(period), period, seed + static_cast<std::uint32_t>(octave));
        total += amplitude;
        amplitude *= 0.5f;
        period *= 2;
    }
    // Brings the sum back to 0..1: five octaves weigh 0.96875 in total. It needs at least one
    // octave.
    return sum / total;
}

// Signed distance from p to a rounded box of half extent `half` and corner radius r, centred at 0.
float roundedBoxDistance(glm::vec2 p, glm::vec2 half, float r) {
    // Measures to a box shrunk by r, then takes r off to round the corners. At the centre with
    // half 0.36 and r 0.1, q is -0.26 and the result -0.36.
    const glm::vec2 q = glm::abs(p) - half + glm::vec2(r);
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

// Brightness of a tile face at uv: darker rim, a soft groove, a raised inner panel.
float tileFaceShade(glm::vec2 uv) {
    const float d = roundedBoxDistance(uv - glm::vec2(0.5f), glm::vec2(0.36f), 0.1f);
    const float panel = 1.0f - glm::smoothstep(-0.01f, 0.01f, d);
    // Deepest 0.02 outside the panel, where brightness falls to 0.86 - 0.1 = 0.76; the panel's
    // centre has 0.98.
    const float groove = std::exp(-std::pow((d - 0.02f) / 0.018f, 2.0f));
    const float sheen = 0.04f * (uv.y - 0.5f);
    return glm::mix(0.86f, 0.98f + sheen, panel) - 0.1f * groove;
}

// Distance from p to the segment a-b.
float segmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a;
    // The clamp makes points beyond an end measure to that end. a and b must differ, or this
    // divides by zero.
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - (a + ab * t));
}

// Jagged cracks running out from a point near the centre.
std::vector<std::pair<glm::vec2, glm::vec2>> crackSegments(std::uint32_t seed) {
    std::vector<std::pair<glm::vec2, glm::vec2>> segments;
    const glm::vec2 origin{0.45f + 0.1f * hash2(1, 2, seed), 0.45f + 0.1f * hash2(3, 4, seed)};
    for (int branch = 0; branch < 5; ++branch) {
        // Each branch starts within its own fifth of the circle, up to 0.6 of the way in, so two
        // never set off the same way.
        float angle = glm::two_pi<float>() * (static_cast<float>(branch) + hash2(branch, 9, seed) * 0.6f) / 5.0f;
        glm::vec2 at = origin;
        for (int step = 0; step < 4; ++step) {
            angle += (hash2(branch, step, seed + 17U) - 0.5f) * 1.1f;
            // Four steps of 0.11 reach at most 0.44 from an origin between 0.45 and 0.55, so
            // cracks stay within 0.01..0.99 of the tile.
            const glm::vec2 next = at + glm::vec2(std::cos(angle), std::sin(angle)) * 0.11f;
            segments.emplace_back(at, next);
            at = next;
        }
    }
    return segments;
}

}  // namespace

SpriteRef verticalGradient(glm::vec4 bottom, glm::vec4 top, int height) {
    return picture("gradient", 1, height, [bottom, top](glm::vec2 uv) { return glm::mix(bottom, top, uv.y); }, bottom, top);
}

SpriteRef softDisc(int size, float hardness) {
    return picture(
        "softDisc", size, size,
        [hardness](glm::vec2 uv) {
            const float r = glm::length(uv - glm::vec2(0.5f)) * 2.0f;
            // Opaque out to hardness, which must stay below 1, then fading to 0 at the rim;
            // squaring softens the tail: 0.5 becomes 0.25.
            const float a = 1.0f - glm::smoothstep(hardness, 1.0f, r);
            return glm::vec4(1.0f, 1.0f, 1.0f, a * a);
        },
        hardness);
}

SpriteRef star(int size) {
    return picture("star", size, size, [](glm::vec2 uv) {
        const glm::vec2 p = (uv - glm::vec2(0.5f)) * 2.0f;
        const float r = glm::length(p);
        // Four thin rays along the axes, a fainter pair along the diagonals, and a halo.
        const float rays = std::max(std::exp(-std::abs(p.x) * 14.0f) * (1.0f - std::abs(p.y)),
                                    std::exp(-std::abs(p.y) * 14.0f) * (1.0f - std::abs(p.x)));
        // Axes turned by 45 degrees; 0.7071 keeps lengths unchanged.
        const glm::vec2 d{(p.x + p.y) * 0.7071f, (p.x - p.y) * 0.7071f};
        const float diagonal = 0.5f * std::max(std::exp(-std::abs(d.x) * 18.0f), std::exp(-std::abs(d.y) * 18.0f)) *
                               std::max(0.0f, 1.0f - r * 1.6f);
        const float core = std::exp(-r * r * 30.0f);
        const float halo = 0.35f * std::exp(-r * r * 6.0f);
        // The parts add up to 2.35 at the centre, hence the clamp; the last factor brings all of
        // it to 0 at r = 1, leaving the corners empty.
        const float a = std::clamp(std::max({rays, diagonal}) + core + halo, 0.0f, 1.0f) * (1.0f - glm::smoothstep(0.9f, 1.0f, r));
        return glm::vec4(1.0f, 1.0f, 1.0f, a);
    });
}

SpriteRef roundedRect(int width, int height, float radius) {
    const glm::vec2 half{static_cast<float>(width) * 0.5f, static_cast<float>(height) * 0.5f};
    return picture(
        "roundedRect", width, height,
        [half, radius](glm::vec2 uv) {
            const glm::vec2 p = uv * half * 2.0f - half;
            // Distances here are in pixels, so the alpha ramp is one pixel wide. The half-pixel
            // inset puts the shape's edge on the outermost pixel centres, which get alpha 0.5
            // along the sides.
            const float d = roundedBoxDistance(p, half - glm::vec2(0.5f), radius);
            return glm::vec4(1.0f, 1.0f, 1.0f, std::clamp(0.5f - d, 0.0f, 1.0f));
        },
        radius);
}

SpriteRef buttonFace(int width, int height, float radius, glm::vec4 bottom, glm::vec4 top) {
    const glm::vec2 half{static_cast<float>(width) * 0.5f, static_cast<float>(height) * 0.5f};
    const float lip = static_cast<float>(height) * 0.1f;
    return picture(
        "buttonFace", width, height,
        [half, lip, radius, bottom, top](glm::vec2 uv) {
            const glm::vec2 p = uv * half * 2.0f - half;
            const float outline = roundedBoxDistance(p, half - glm::vec2(0.5f), radius);
            // Moving the centre up by half the lip and cutting the half height as much raises only
            // the bottom edge. At height 100 the outline spans -49.5..49.5 and the face
            // -39.5..49.5.
            const float face = roundedBoxDistance(p - glm::vec2(0.0f, lip * 0.5f), half - glm::vec2(0.5f, 0.5f + lip * 0.5f), radius);
            glm::vec4 color = glm::mix(bottom, top, glm::smoothstep(0.1f, 0.9f, uv.y));
            const float highlight = std::exp(-std::pow((uv.y - 0.82f) / 0.08f, 2.0f)) * 0.18f;
            color = glm::vec4(glm::mix(glm::vec3(color), glm::vec3(1.0f), highlight), color.a);
            const glm::vec4 lipColor{glm::vec3(bottom) * 0.7f, bottom.a};
            color = glm::mix(lipColor, color, std::clamp(0.5f - face, 0.0f, 1.0f));
            // Applied last so face and lip are cut by the same outline.
            color.a *= std::clamp(0.5f - outline, 0.0f, 1.0f);
            return color;
        },
        radius, bottom, top);
}

namespace {

// Coverage of a shape at signed distance d (negative inside), antialiased over edge.
float coverage(float d, float edge) { return std::clamp(0.5f - d / edge, 0.0f, 1.0f); }

// The speaker's box and cone, as a signed distance in picture units (0..1).
float speakerDistance(glm::vec2 p) {
    // max intersects shapes and min joins them. The box ends at x = 0.37, where the cone begins,
    // so they meet without a gap.
    const float box = glm::max(std::abs(p.x - 0.3f) - 0.07f, std::abs(p.y - 0.5f) - 0.1f);
    // The cone widens from the box's height at x = 0.37 to 0.6 of the picture at x = 0.55.
    const float t = std::clamp((p.x - 0.37f) / 0.18f, 0.0f, 1.0f);
    const float cone = glm::max(glm::max(0.37f - p.x, p.x - 0.55f), std::abs(p.y - 0.5f) - (0.1f + 0.2f * t));
    return glm::min(box, cone);
}

float wavesDistance(glm::vec2 p) {
    const glm::vec2 d = p - glm::vec2(0.5f, 0.5f);
    if (d.x <= 0.0f || std::abs(d.y) > d.x * 1.2f) return 1.0f;
    const float r = glm::length(d);
    // Two arcs at radii 0.16 and 0.27, each 0.06 thick.
    return glm::min(std::abs(r - 0.16f), std::abs(r - 0.27f)) - 0.03f;
}

float crossDistance(glm::vec2 p) {
    return glm::min(segmentDistance(p, {0.62f, 0.38f}, {0.82f, 0.62f}), segmentDistance(p, {0.62f, 0.62f}, {0.82f, 0.38f})) -
           0.035f;
}

}  // namespace

SpriteRef speaker(int size, bool muted) {
    const float edge = 1.5f / static_cast<float>(size);
    const glm::vec4 badge{0.12f, 0.2f, 0.42f, 0.6f};
    const glm::vec4 ink = muted ? glm::vec4(1.0f, 0.55f, 0.6f, 1.0f) : glm::vec4(1.0f);
    // The name alone separates the two pictures, since muted is not among the settings.
    return picture(muted ? "speakerMuted" : "speaker", size, size, [edge, badge, ink, muted](glm::vec2 uv) {
        const float disc = coverage(glm::length(uv - glm::vec2(0.5f)) - 0.48f, edge);
        const float sound = muted ? crossDistance(uv) : wavesDistance(uv);
        const float icon = coverage(glm::min(speakerDistance(uv), sound), edge);
        const glm::vec4 color = glm::mix(badge, ink, icon);
        // The larger coverage keeps the icon opaque and leaves the bare badge at alpha 0.6.
        return glm::vec4(glm::vec3(color), color.a * glm::max(disc, icon));
    });
}

SpriteRef clouds(int size, std::uint32_t seed) {
    return picture(
        "clouds", size, size,
        [seed](glm::vec2 uv) {
            // Two noises share one texture, broad shapes in red and finer detail in green. Alpha
            // stays 1, so premultiplying on upload leaves both unchanged.
            const float shape = fractalNoise(uv, 4, 5, seed);
            const float detail = fractalNoise(uv, 16, 3, seed + 101U);
            return glm::vec4(shape, detail, 0.0f, 1.0f);
        },
        seed);
}

SpriteRef tileFace(int size) {
    return picture("tileFace", size, size, [](glm::vec2 uv) {
        const float shade = tileFaceShade(uv);
        return glm::vec4(shade, shade, shade, 1.0f);
    });
}

SpriteRef crackedTileFace(int size, std::uint32_t seed) {
    return picture(
        "crackedTileFace", size, size,
        [segments = crackSegments(seed)](glm::vec2 uv) {
            float nearest = 1.0f;
            for (const auto& [a, b] : segments) nearest = std::min(nearest, segmentDistance(uv, a, b));
            // Full strength within 0.004 of a segment and gone past 0.014, at most cutting
            // brightness to 40 percent.
            const float crack = 1.0f - glm::smoothstep(0.004f, 0.014f, nearest);
            const float shade = tileFaceShade(uv) * (1.0f - 0.6f * crack);
            return glm::vec4(shade, shade, shade, 1.0f);
        },
        seed);
}

SpriteRef markedTileFace(int size) {
    return picture("markedTileFace", size, size, [](glm::vec2 uv) {
        // Folding into one quarter turns both diagonals into the line p.x = p.y, so one distance
        // draws the whole X.
        const glm::vec2 p = glm::abs(uv - glm::vec2(0.5f));
        const float cross = std::abs(p.x - p.y) * 0.7071f;
        const float mark = (1.0f - glm::smoothstep(0.035f, 0.05f, cross)) * (1.0f - glm::smoothstep(0.2f, 0.22f, std::max(p.x, p.y)));
        const float shade = tileFaceShade(uv) * (1.0f - 0.35f * mark);
        return glm::vec4(shade, shade, shade, 1.0f);
    });
}

SpriteRef stripes(int size, int bands, glm::vec4 first, glm::vec4 second) {
    return picture(
        "stripes", size, size,
        [bands, first, second](glm::vec2 uv) {
            const float band = uv.y * static_cast<float>(bands);
            // Is 0 in the middle of a band and 0.5 at its borders, so first fills the middle half.
            // The picture starts and ends in half a stripe of second, which lets it repeat.
            const float edge = std::abs(glm::fract(band) - 0.5f);
            return glm::mix(first, second, glm::smoothstep(0.23f, 0.27f, edge));
        },
        bands, first, second);
}

SpriteRef checker(int size, int cells, glm::vec4 first, glm::vec4 second) {
    return picture(
        "checker", size, size,
        [cells, first, second](glm::vec2 uv) {
            // With 8 cells uv 0.3 falls in cell 2; uv is never negative, so the remainder below is
            // 0 or 1.
            const auto cell = glm::ivec2(glm::floor(uv * static_cast<float>(cells)));
            return (cell.x + cell.y) % 2 == 0 ? first : second;
        },
        cells, first, second);
}

}  // namespace skyhop::Textures
