/*
 * Paints the level select's card pictures pixel by pixel on the CPU. A level card copies the first
 * rows of its course, turns them and the theme's colours into a content text, and hands the sprite
 * a function that paints sky, tiles and ball in that order. The locked card goes the same way with
 * a fixed content text and a padlock. Both work on one Canvas, whose blends lay each shape over
 * what is already there, so the sky goes first and the corner rounding last.
 */
#include "scenes/LevelCardPictures.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>
#include <vector>

namespace skyhop::LevelCardPictures {

namespace {

constexpr float cornerRadius = 22.0f;
constexpr int previewRows = 16;

// The preview's eye: above and behind the first row, looking down the course.
constexpr float eyeHeight = 1.0f;
constexpr float eyeBehind = 1.9f;
// In pixels: at depth d a course unit spans 250 / d of them, so about 132 at the ball's start,
// where d is 1.9.
constexpr float focal = 250.0f;
constexpr float horizon = height * 0.8f;

// An RGBA picture of four bytes a pixel, with y growing upwards: row 0 is the bottom of the card.
class Canvas {
public:
    void blend(int x, int y, glm::vec4 color) {
        // Shapes may run over the card's border, as the nearest tiles can; clipping here spares
        // the painters their own bounds checks.
        if (x < 0 || y < 0 || x >= width || y >= height) return;
        std::uint8_t* pixel = &pixels_[static_cast<size_t>((y * width + x) * 4)];
        for (int channel = 0; channel < 3; ++channel) {
            const float old = pixel[channel] / 255.0f;
            pixel[channel] = static_cast<std::uint8_t>(255.0f * std::clamp(old + (color[channel] - old) * color.a, 0.0f, 1.0f));
        }
        // Even a blend with alpha 0 makes its pixel opaque. That shows nowhere as long as the sky
        // has already filled the card.
        pixel[3] = 255;
    }

    void sky(glm::vec3 low, glm::vec3 high) {
        for (int y = 0; y < height; ++y) {
            const glm::vec3 color = glm::mix(low, high, static_cast<float>(y) / (height - 1));
            for (int x = 0; x < width; ++x) blend(x, y, glm::vec4(color, 1.0f));
        }
    }

    // Rounds the corners off.
    std::vector<std::uint8_t> finish() {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                // How far the pixel's centre lies beyond the corner circle's centre; 0 along the
                // straight stretches, which therefore keep full alpha. For pixel (0, 0) dx and dy
                // are both 21.5, the distance is 30.4, outside is 8.4 and the alpha becomes 0.
                const float dx = std::max({cornerRadius - x - 0.5f, x + 0.5f - (width - cornerRadius), 0.0f});
                const float dy = std::max({cornerRadius - y - 0.5f, y + 0.5f - (height - cornerRadius), 0.0f});
                const float outside = std::sqrt(dx * dx + dy * dy) - cornerRadius;
                const float alpha = std::clamp(0.5f - outside, 0.0f, 1.0f);
                std::uint8_t& a = pixels_[static_cast<size_t>((y * width + x) * 4 + 3)];
                a = static_cast<std::uint8_t>(a * alpha);
            }
        // Gives the pixels away, so finish must be the last call on a canvas.
        return std::move(pixels_);
    }

private:
    std::vector<std::uint8_t> pixels_ = std::vector<std::uint8_t>(static_cast<size_t>(width * height * 4), 0);
};

// The rows of the course a card shows.
using Preview = std::vector<std::array<TileKind, Course::lanes>>;

Preview previewOf(const Course& course) {
    Preview rows;
    // A course shorter than previewRows gives just the rows it has, and an empty one gives a card
    // with sky and ball alone.
    for (int row = 0; row < std::min(previewRows, static_cast<int>(course.rows.size())); ++row)
        rows.push_back(course.rows[static_cast<size_t>(row)].tiles);
    return rows;
}

// What a level's card depicts: its theme and the tiles it shows.
std::string contentOf(const Preview& rows, const GameLook::ThemeColors& theme) {
    std::ostringstream out;
    // Nine significant digits tell any two different floats apart, so a slight change of a theme
    // colour still changes the text.
    out.precision(9);
    out << "levelCard";
    for (const glm::vec3 color : {theme.horizon, theme.zenith, theme.tile}) out << ' ' << color.r << ',' << color.g << ',' << color.b;
    for (const auto& tiles : rows) {
        out << ' ';
        // The kinds are written without separators, which stays unambiguous while their numbers
        // have one digit.
        for (const TileKind kind : tiles) out << static_cast<int>(kind);
    }
    return out.str();
}

// Where a point of the course floor lands in the picture.
glm::vec2 project(float x, float z) {
    // Must stay above 0: a point level with the eye would divide by zero, and one behind it would
    // land mirrored.
    const float depth = z + eyeBehind;
    return {width / 2.0f + focal * x / depth, horizon - focal * eyeHeight / depth};
}

glm::vec4 tileColor(TileKind kind, const GameLook::ThemeColors& theme, int lane, int row) {
    // A checkerboard for the theme-coloured tiles, so that neighbours stay distinguishable; the
    // special kinds keep one flat colour.
    const float shade = (lane + row) % 2 == 0 ? 1.0f : 0.9f;
    switch (kind) {
        case TileKind::Yellow: return {1.0f, 0.8f, 0.28f, 1.0f};
        case TileKind::Red: return {0.96f, 0.36f, 0.38f, 1.0f};
        case TileKind::Tutorial: return {0.55f, 0.62f, 0.95f, 1.0f};
        case TileKind::Win: return {1.0f, 1.0f, 1.0f, 1.0f};
        // Partly see-through: the sky and the farther tiles painted before it shine through.
        case TileKind::Fake: return glm::vec4(theme.tile * shade, 0.45f);
        default: return glm::vec4(theme.tile * shade, 1.0f);
    }
}

// A tile's top as a trapezoid, far rows first so near ones cover them.
void paintTile(Canvas& canvas, int lane, int row, glm::vec4 color) {
    const float half = 0.2f;
    const float x = Course::laneX(lane), z = Course::rowZ(row);
    const glm::vec2 nearLeft = project(x - half, z - half), nearRight = project(x + half, z - half);
    const glm::vec2 farLeft = project(x - half, z + half), farRight = project(x + half, z + half);
    // Fills the trapezoid one pixel row at a time. Both near corners share one y, as do both far
    // ones, so the left edge's heights serve for the right edge too. With z = 0 the tile runs from
    // y = 45 to y = 73.
    for (int y = static_cast<int>(std::ceil(nearLeft.y)); y <= static_cast<int>(farLeft.y); ++y) {
        const float t = (y - nearLeft.y) / (farLeft.y - nearLeft.y);
        const float left = glm::mix(nearLeft.x, farLeft.x, t), right = glm::mix(nearRight.x, farRight.x, t);
        // A lighter rim on the far edge gives the tile its thickness.
        const glm::vec4 shaded = t > 0.85f ? glm::vec4(glm::mix(glm::vec3(color), glm::vec3(1.0f), 0.35f), color.a) : color;
        for (int px = static_cast<int>(std::ceil(left)); px <= static_cast<int>(right); ++px) canvas.blend(px, y, shaded);
    }
}

void paintCourse(Canvas& canvas, const Preview& rows, const GameLook::ThemeColors& theme) {
    for (int row = static_cast<int>(rows.size()) - 1; row >= 0; --row)
        for (int lane = 0; lane < Course::lanes; ++lane) {
            const TileKind kind = rows[static_cast<size_t>(row)][static_cast<size_t>(lane)];
            if (kind != TileKind::None) paintTile(canvas, lane, row, tileColor(kind, theme, lane, row));
        }
}

void paintDisc(Canvas& canvas, glm::vec2 centre, float radius, glm::vec3 color, float light) {
    for (int y = static_cast<int>(centre.y - radius) - 1; y <= static_cast<int>(centre.y + radius) + 1; ++y)
        for (int x = static_cast<int>(centre.x - radius) - 1; x <= static_cast<int>(centre.x + radius) + 1; ++x) {
            const glm::vec2 offset = glm::vec2(x + 0.5f, y + 0.5f) - centre;
            // Full inside, fading to 0 over about one pixel at the rim, which smooths the edge.
            const float edge = std::clamp(radius - glm::length(offset) + 0.5f, 0.0f, 1.0f);
            // Strongest up and to the left of the centre, falling to 0 one radius away from that
            // spot; light scales it, and 0 gives a flat disc.
            const float highlight = std::clamp(1.0f - glm::length(offset - glm::vec2(-0.35f, 0.35f) * radius) / radius, 0.0f, 1.0f);
            canvas.blend(x, y, glm::vec4(glm::mix(color, glm::vec3(1.0f), highlight * light), edge));
        }
}

// The ball waiting on the first row, with its shadow.
void paintBall(Canvas& canvas) {
    const glm::vec2 floor = project(0.0f, 0.0f);
    const float radius = 20.0f;
    for (int y = -5; y <= 5; ++y)
        for (int x = -22; x <= 22; ++x) {
            // Below 1 inside an ellipse 22 pixels by 5, so the shadow is darkest in its middle and
            // fades out to the rim.
            const float d = (x * x) / (22.0f * 22.0f) + (y * y) / 25.0f;
            if (d < 1.0f) canvas.blend(static_cast<int>(floor.x) + x, static_cast<int>(floor.y) + y, {0.0f, 0.0f, 0.1f, 0.35f * (1.0f - d)});
        }
    // The ball's underside hangs 26 pixels over its floor point, clear of the shadow, which
    // reaches up 5.
    paintDisc(canvas, floor + glm::vec2(0.0f, radius + 26.0f), radius, {1.0f, 0.5f, 0.3f}, 0.8f);
}

std::vector<std::uint8_t> paintLevel(const Preview& rows, const GameLook::ThemeColors& theme) {
    Canvas canvas;
    canvas.sky(theme.horizon, theme.zenith);
    paintCourse(canvas, rows, theme);
    paintBall(canvas);
    return canvas.finish();
}

std::vector<std::uint8_t> paintLocked() {
    Canvas canvas;
    canvas.sky({0.24f, 0.27f, 0.38f}, {0.1f, 0.11f, 0.2f});
    const glm::vec2 centre{width / 2.0f, height / 2.0f - 18.0f};
    const glm::vec3 steel{0.78f, 0.8f, 0.88f};
    // The shackle: a half ring above the body.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const glm::vec2 offset = glm::vec2(x + 0.5f, y + 0.5f) - (centre + glm::vec2(0.0f, 30.0f));
            const float ring = std::abs(glm::length(offset) - 40.0f);
            // The ring is 18 pixels thick around a radius of 40, and its last pixel on either side
            // fades out.
            if (offset.y >= 0.0f && ring < 9.0f) canvas.blend(x, y, glm::vec4(steel * 0.85f, std::clamp(9.0f - ring, 0.0f, 1.0f)));
            // Straight legs carry the half ring 12 pixels down, to y = 120. The body's top is at
            // 127 and is painted afterwards, so it hides their ends.
            if (offset.y < 0.0f && offset.y > -12.0f && std::abs(std::abs(offset.x) - 40.0f) < 9.0f)
                canvas.blend(x, y, glm::vec4(steel * 0.85f, 1.0f));
        }
    // The body, with its keyhole.
    for (int y = static_cast<int>(centre.y - 45.0f); y <= static_cast<int>(centre.y + 25.0f); ++y)
        for (int x = static_cast<int>(centre.x - 62.0f); x <= static_cast<int>(centre.x + 62.0f); ++x) {
            // Runs from 0 at the body's bottom to 1 at its top, which makes the steel lighter
            // upwards.
            const float t = (y - (centre.y - 45.0f)) / 70.0f;
            canvas.blend(x, y, glm::vec4(glm::mix(steel * 0.7f, steel, t), 1.0f));
        }
    // The keyhole's round part; the slot below starts inside this disc, so the two join without a
    // gap.
    paintDisc(canvas, centre + glm::vec2(0.0f, -5.0f), 11.0f, {0.12f, 0.12f, 0.2f}, 0.0f);
    for (int y = static_cast<int>(centre.y - 32.0f); y <= static_cast<int>(centre.y - 8.0f); ++y)
        for (int x = static_cast<int>(centre.x - 4.0f); x <= static_cast<int>(centre.x + 4.0f); ++x)
            canvas.blend(x, y, {0.12f, 0.12f, 0.2f, 1.0f});
    return canvas.finish();
}

}  // namespace

SpriteRef level(const Course& course, std::string name) {
    const GameLook::ThemeColors theme = GameLook::colorsOf(course.theme);
    Preview rows = previewOf(course);
    // Has to be made before the rows are moved into the painting function below. That function
    // owns its rows and theme, so painting later doesn't need the course to be still alive.
    std::string content = contentOf(rows, theme);
    return std::make_shared<const Sprite>(std::move(name), width, height, std::move(content),
                                          [rows = std::move(rows), theme] { return paintLevel(rows, theme); });
}

SpriteRef locked() { return std::make_shared<const Sprite>("lockedCard", width, height, "lockedCard", paintLocked); }

}  // namespace skyhop::LevelCardPictures
