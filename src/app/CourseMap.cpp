#include "app/CourseMap.h"

#include "platform/core/Scene.h"
#include "scenes/Course.h"
#include "state/Pickups.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

namespace skyhop {

namespace {

constexpr int heartWorth = 3;
constexpr int noClimb = -1;

// Pickups are named by their tags.
int pickupWorth(const std::string& name) {
    const Pickup* pickup = pickupTagged(name);
    return pickup ? pickup->gems + pickup->hearts * heartWorth : 0;
}

}  // namespace

CourseMap::CourseMap(const Scene& scene, bool marble) {
    for (const auto& object : scene.objects())
        if (object->activeInHierarchy() && !object->destroyQueued() && !object->transform().parent())
            addObject(*object, marble);
    planClimbs();
}

void CourseMap::addObject(const GameObject& object, bool marble) {
    const glm::vec3 at = object.transform().position();
    const int row = rowOf(at.z);
    const int lane = laneOf(at.x);
    if (row < 0 || lane < 0) return;
    static const std::map<std::string, std::pair<Tile, int>, std::less<>> tiles{
        {"goodTile", {Tile::Wearing, 3}}, {"tutorialTile", {Tile::Wearing, 3}}, {"yellowTile", {Tile::Wearing, 2}},
        {"redTile", {Tile::Wearing, 1}},  {"winTile", {Tile::Win, 1}},          {"fakeTile", {Tile::Fake, 1}}};
    const auto tile = tiles.find(object.name());
    const int worth = pickupWorth(object.name());
    const bool stop = object.name() == "stopMove";
    if (tile == tiles.end() && worth == 0 && !stop) return;
    if (row >= rows()) cells_.resize(static_cast<size_t>(row) + 1);
    Cell& cell = cells_[static_cast<size_t>(row)][static_cast<size_t>(lane)];
    if (tile != tiles.end() && (tile->second.first != Tile::Fake || marble)) {
        cell.tile = tile->second.first;
        cell.hits = tile->second.second;
    }
    cell.worth += worth;
    cell.stop = cell.stop || stop;
}

const CourseMap::Cell& CourseMap::at(int row, int lane) const {
    static const Cell none;
    if (row < 0 || row >= rows() || lane < 0 || lane >= Course::lanes) return none;
    return cells_[static_cast<size_t>(row)][static_cast<size_t>(lane)];
}

bool CourseMap::usable(int row, int lane) const {
    const Cell& cell = at(row, lane);
    return cell.tile != Tile::None && cell.hits > 0 && !cell.stop;
}

int CourseMap::bestWorth(int row, int lane) const {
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
            const int onward = cell.tile == Tile::Win ? 0 : std::max(bestWorth(row + 1, lane - 1), bestWorth(row + 1, lane + 1));
            if (onward >= 0) best_[static_cast<size_t>(row)][static_cast<size_t>(lane)] = cell.worth + onward;
        }
}

int CourseMap::rowOf(float z) {
    const float row = std::round(z / Course::rowSpacing);
    return std::abs(z - row * Course::rowSpacing) < 0.1f ? static_cast<int>(row) : -1;
}

int CourseMap::laneOf(float x) {
    const float lane = std::round(x / Course::laneSpacing) + 2.0f;
    if (std::abs(x - (lane - 2.0f) * Course::laneSpacing) >= 0.1f || lane < 0.0f || lane >= Course::lanes) return -1;
    return static_cast<int>(lane);
}

}  // namespace skyhop
