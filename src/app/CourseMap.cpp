/*
 * Builds a grid of rows by five lanes from a scene and tells what the ball would meet in each
 * cell. Live objects are read first, then the rows still to be built; both go through addCell,
 * which knows tiles, pickups and stop volumes by name. If the map holds the whole course,
 * planClimbs then works backwards to the best worth each cell can lead to. The result is a
 * snapshot and does not follow later changes in the scene.
 */
#include "app/CourseMap.h"

#include "platform/core/Scene.h"
#include "scenes/Course.h"
#include "scenes/CourseRows.h"
#include "state/Pickups.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace skyhop {

namespace {

// One heart counts as three gems, so a pickup of one gem and one heart would be worth 4.
constexpr int heartWorth = 3;
// Differs from 0, which is a climb that wins with nothing to collect.
constexpr int noClimb = -1;

// Pickups are named by their tags.
int pickupWorth(std::string_view name) {
    const Pickup* pickup = pickupTagged(name);
    return pickup ? pickup->gems + pickup->hearts * heartWorth : 0;
}

}  // namespace

// The tiles by the names they are built under, and the landings each bears.
const CourseMap::TileName* CourseMap::tileNamed(std::string_view name) {
    static constexpr TileName tiles[] = {{"goodTile", Tile::Wearing, 3}, {"tutorialTile", Tile::Wearing, 3},
                                         {"yellowTile", Tile::Wearing, 2}, {"redTile", Tile::Wearing, 1},
                                         {"winTile", Tile::Win, 1},        {"fakeTile", Tile::Fake, 1}};
    for (const TileName& tile : tiles)
        if (tile.name == name) return &tile;
    return nullptr;
}

CourseMap::CourseMap(const Scene& scene, bool marble) : CourseMap(scene, marble, Rows{}) {}

CourseMap::CourseMap(const Scene& scene, bool marble, Rows rows) : held_(rows) {
    // Most objects are parts of others: the cheap test first.
    for (const auto& object : scene.objects())
        if (!object->transform().parent() && !object->destroyQueued() && object->activeInHierarchy())
            addObject(*object, marble);
    if (const GameObject* unbuiltRows = scene.find("courseRows"))
        if (const CourseRows* unbuilt = unbuiltRows->getComponent<CourseRows>()) addUnbuilt(*unbuilt, marble);
    // A map of some rows leaves best_ empty, and bestWorth throws before it would index it.
    if (held_.all()) planClimbs();
}

void CourseMap::addObject(const GameObject& object, bool marble) {
    const glm::vec3 at = object.transform().position();
    // An object off the grid gets -1 for its row or lane, and addCell drops it.
    addCell(rowOf(at.z), laneOf(at.x), object.name(), marble);
}

// The rows not built yet hold what the course describes, under the names they will be built with.
void CourseMap::addUnbuilt(const CourseRows& rows, bool marble) {
    const Course& course = rows.course();
    // The loop covers the overlap of unbuilt and held rows: with 8 the first unbuilt and rows 5 up
    // to 12 held, a long enough course is read from 8 to 11.
    const int end = std::min(static_cast<int>(course.rows.size()), held_.end);
    for (int row = std::max(rows.firstUnbuilt(), held_.first); row < end; ++row)
        for (int lane = 0; lane < Course::lanes; ++lane) {
            const Course::Row& cells = course.rows[static_cast<size_t>(row)];
            addCell(row, lane, tileObjectName(cells.tiles[static_cast<size_t>(lane)]), marble);
            if (const PickupKind pickup = cells.pickups[static_cast<size_t>(lane)]; pickup != PickupKind::None)
                addCell(row, lane, pickupOf(pickup).tag, marble);
        }
}

void CourseMap::addCell(int row, int lane, std::string_view name, bool marble) {
    if (row < 0 || lane < 0 || !held_.holds(row)) return;
    const TileName* tile = tileNamed(name);
    const int worth = pickupWorth(name);
    const bool stop = name == "stopMove";
    if (!tile && worth == 0 && !stop) return;
    // Grows only for a name that counts, so rows ends at the last row with something known; rows
    // skipped over become empty cells.
    if (row >= rows()) cells_.resize(static_cast<size_t>(row) + 1);
    Cell& cell = cells_[static_cast<size_t>(row)][static_cast<size_t>(lane)];
    // A tile overwrites, while worth adds up and stop stays set, so a pickup may be read before or
    // after its tile.
    if (tile && (tile->tile != Tile::Fake || marble)) {
        cell.tile = tile->tile;
        cell.hits = tile->hits;
    }
    cell.worth += worth;
    cell.stop = cell.stop || stop;
}

const CourseMap::Cell& CourseMap::at(int row, int lane) const {
    static const Cell none;
    if (!held_.holds(row)) throw std::logic_error("a look at a row the course map does not hold");
    if (row < 0 || row >= rows() || lane < 0 || lane >= Course::lanes) return none;
    return cells_[static_cast<size_t>(row)][static_cast<size_t>(lane)];
}

bool CourseMap::usable(int row, int lane) const {
    const Cell& cell = at(row, lane);
    return cell.tile != Tile::None && cell.hits > 0 && !cell.stop;
}

int CourseMap::bestWorth(int row, int lane) const {
    if (!held_.all()) throw std::logic_error("the climbs of a course map of some rows only");
    // Lanes -1 and 5 and the row past the end answer noClimb, which lets planClimbs ask for
    // neighbours without edge tests.
    if (row < 0 || row >= rows() || lane < 0 || lane >= Course::lanes) return noClimb;
    return best_[static_cast<size_t>(row)][static_cast<size_t>(lane)];
}

// From the far end back: a win tile ends the climb, any other usable cell leads on to the
// better of the two cells one lane over in the next row.
void CourseMap::planClimbs() {
    best_.assign(cells_.size(), {noClimb, noClimb, noClimb, noClimb, noClimb});
    for (int row = rows() - 1; row >= 0; --row)
        for (int lane = 0; lane < Course::lanes; ++lane) {
            if (!usable(row, lane)) continue;
            const Cell& cell = at(row, lane);
            // A win cell worth 3 scores 3, and a cell worth 1 that leads to it scores 1 + 3 = 4.
            // With noClimb on both sides onward is -1, and the cell keeps its mark.
            const int onward = cell.tile == Tile::Win ? 0 : std::max(bestWorth(row + 1, lane - 1), bestWorth(row + 1, lane + 1));
            if (onward >= 0) best_[static_cast<size_t>(row)][static_cast<size_t>(lane)] = cell.worth + onward;
        }
}

// Only a z within 0.1 of a row's line belongs to that row.
int CourseMap::rowOf(float z) {
    const float row = std::round(z / Course::rowSpacing);
    return std::abs(z - row * Course::rowSpacing) < 0.1f ? static_cast<int>(row) : -1;
}

// Lane 2 is the middle one, at x = 0, and one spacing to the negative side is lane 1.
int CourseMap::laneOf(float x) {
    const float lane = std::round(x / Course::laneSpacing) + 2.0f;
    if (std::abs(x - (lane - 2.0f) * Course::laneSpacing) >= 0.1f || lane < 0.0f || lane >= Course::lanes) return -1;
    return static_cast<int>(lane);
}

}  // namespace skyhop
