#pragma once

#include <array>
#include <limits>
#include <string_view>
#include <vector>

namespace skyhop {

class CourseRows;
class GameObject;
class Scene;

// What the bot knows of a level's course, read from the scene's objects (and, for the rows not
// built yet, from the course they will be built from): for each row and lane
// the tile there (and how many landings it bears), the worth of the pickup over it, and whether
// a stop volume waits on it. Rows and lanes count from 0, row 0 at z = 0.
class CourseMap {
public:
    enum class Tile { None, Wearing, Win, Fake };

    struct Cell {
        Tile tile = Tile::None;
        int hits = 0;      // landings the tile bears
        int worth = 0;     // gems, and hearts counted as a few gems each
        bool stop = false; // a stop volume: the run would end here
    };

    // The rows a map holds: from `first` up to, not including, `end`.
    struct Rows {
        int first = std::numeric_limits<int>::min();
        int end = std::numeric_limits<int>::max();
        bool holds(int row) const { return row >= first && row < end; }
        bool all() const { return first == std::numeric_limits<int>::min() && end == std::numeric_limits<int>::max(); }
    };

    // Reads the scene as it is now; fake tiles bear the ball only when marble is true. A map of
    // some rows only is cheaper to read; a look at a cell beyond them, or at the climbs (which
    // need the whole course), throws std::logic_error.
    CourseMap(const Scene& scene, bool marble);
    CourseMap(const Scene& scene, bool marble, Rows rows);

    int rows() const { return static_cast<int>(cells_.size()); }
    const Cell& at(int row, int lane) const;
    // A cell the ball can land on and leave again (or win on).
    bool usable(int row, int lane) const;
    // The most a climb from this cell can still collect before it wins; below 0 when no climb
    // from it reaches a win tile.
    int bestWorth(int row, int lane) const;

    static int rowOf(float z);
    static int laneOf(float x);

private:
    struct TileName {
        std::string_view name;
        Tile tile;
        int hits;
    };
    static const TileName* tileNamed(std::string_view name);

    void addObject(const GameObject& object, bool marble);
    void addUnbuilt(const CourseRows& rows, bool marble);
    // An object of that name over the cell; names that are none of the course's change nothing.
    void addCell(int row, int lane, std::string_view name, bool marble);
    void planClimbs();

    Rows held_;
    std::vector<std::array<Cell, 5>> cells_;
    std::vector<std::array<int, 5>> best_;
};

}  // namespace skyhop
