#pragma once

#include "state/Pickups.h"

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace skyhop {

// A course file that cannot be read: "FILE:LINE:COLUMN: message".
class CourseError : public std::runtime_error {
public:
    CourseError(const std::filesystem::path& file, int line, int column, const std::string& message);
};

enum class TileKind { None, Good, Yellow, Red, Tutorial, Win, Fake };
enum class ObjectKind { Missile, Ufo, SideUfo, StopMove, Scenery, Tutorial, Theme };
enum class SceneryModel { Island, Cloud, Balloon, Planet, Asteroid };
// The look of a level: its sky, its tile palette and the mood of its scenery.
enum class Theme { Meadow, Space, Sunset, Lagoon, Night, Autumn, Ice, Desert, Storm, Volcano };

// One object line: a hazard, a stop volume, a piece of scenery or a bar of the tutorial's
// marker, placed in world units.
struct CourseObject {
    ObjectKind kind = ObjectKind::Missile;
    glm::vec3 position{0.0f};
    bool hasY = false;  // the line gave y; otherwise each kind keeps its own height
    float speed = 0.0f;
    int stepCount = 0;
    float distance = 0.0f;  // zDistance of a ufo, xDistance of a sideufo
    bool trigger = false;
    SceneryModel model = SceneryModel::Island;
    bool drift = false;
    bool tumble = false;
    glm::bvec3 spin{false};
    Theme theme = Theme::Meadow;
};

// A course as its text file describes it: one row of five lanes per line, nearest row first, and
// object lines anywhere. Rows are 0.5 apart along z, the first at z = 0; lanes sit at x = -1,
// -0.5, 0, 0.5 and 1.
//
//     # a cell per lane: G good, Y yellow, R red, T tutorial, W win, F fake, . no tile
//     G G:gem5 G G G          # TILE:PICKUP, pickups gem1, gem5, gem10 and heart
//     missile row=30 lane=2 stepCount=20 speed=0.05 [trigger]
//     ufo row=18 lane=4 zDistance=3 speed=0.03      sideufo ... xDistance=-2 ...
//     stopMove row=40 lane=3                        scenery model=island z=20 x=-3 drift spin=y tumble
//     tutorial row=5                                # the tutorial course: a marker bar over a row
//     theme name=space                              one a course; meadow when none is given
struct Course {
    static constexpr int lanes = 5;
    static constexpr float rowSpacing = 0.5f;
    static constexpr float laneSpacing = 0.5f;
    // Limits a file is held to: rows, the size of any number, a hazard's speed in units a frame.
    static constexpr size_t maxRows = 200000;
    static constexpr int largestNumber = 1000000;
    static constexpr int fastestSpeed = 1;

    struct Row {
        std::array<TileKind, lanes> tiles{};
        std::array<PickupKind, lanes> pickups{};
    };

    std::vector<Row> rows;
    std::vector<CourseObject> objects;
    Theme theme = Theme::Meadow;
    // Of the file's text (64-bit FNV-1a): a run kept from another version of the course is told apart.
    std::uint64_t checksum = 0;

    static Course parse(const std::filesystem::path& file, std::string_view text);
    static Course load(const std::filesystem::path& file);
    // The text of a course file, refused as load refuses it.
    static std::string readText(const std::filesystem::path& file);
    static std::uint64_t checksumOf(std::string_view text);

    // Lanes and rows counted from 0 here; the file counts them from 1.
    static float laneX(int lane) { return (static_cast<float>(lane) - 2.0f) * laneSpacing; }
    static float rowZ(int row) { return static_cast<float>(row) * rowSpacing; }
};

}  // namespace skyhop
