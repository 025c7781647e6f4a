/*
 * Keeps a stretch of course rows built around the ball. Parts are added first, each reserving
 * places for every row; buildStart then fills the opening rows, and each late update drops rows
 * behind and builds rows ahead. Both ends of the stretch only move forward, so a row is built once
 * and does not return after it is taken down.
 */
#include "scenes/CourseRows.h"

#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "state/Tags.h"

#include <algorithm>
#include <cmath>

namespace skyhop {

std::string_view tileObjectName(TileKind kind) {
    switch (kind) {
        case TileKind::Good: return "goodTile";
        case TileKind::Yellow: return "yellowTile";
        case TileKind::Red: return "redTile";
        case TileKind::Tutorial: return "tutorialTile";
        case TileKind::Win: return "winTile";
        case TileKind::Fake: return "fakeTile";
        case TileKind::None: break;
    }
    return "";
}

CourseRows::CourseRows(std::shared_ptr<const Course> course) : course_(std::move(course)) {}

// Parts must all be added before the first row is built, since a built row is not revisited for a
// later part.
void CourseRows::addPart(int placesPerRow, BuildRow build) {
    const long rows = static_cast<long>(course_->rows.size());
    parts_.push_back({scene().reservePlaces(rows * placesPerRow), placesPerRow, std::move(build)});
}

void CourseRows::buildStart() { buildUpTo(ballRow() + 1 + rowsAhead); }

void CourseRows::onLateUpdate() {
    const int row = ballRow();
    // With the ball on row 20, rows before 12 go and rows up to 60 are built.
    takeDownBefore(row - rowsBehind);
    buildUpTo(row + 1 + rowsAhead);
}

// The row nearest the ball in play, or the first before one is.
int CourseRows::ballRow() {
    if (!ball_ || !ball_.get()->activeInHierarchy()) ball_ = ObjectRef(scene().findWithTag(tags::player));
    if (!ball_) return 0;
    const float row = std::round(ball_.get()->transform().position().z / Course::rowSpacing);
    return static_cast<int>(std::clamp(row, 0.0f, static_cast<float>(course_->rows.size())));
}

void CourseRows::buildUpTo(int rowEnd) {
    rowEnd = std::min(rowEnd, static_cast<int>(course_->rows.size()));
    for (; builtEnd_ < rowEnd; ++builtEnd_) {
        std::vector<ObjectRef>& objects = built_.emplace_back();
        for (const Part& part : parts_) {
            // A part with 6 places per row starting at place 100 gives row 3 places 118 to 123.
            const long first = part.firstPlace + static_cast<long>(builtEnd_) * part.placesPerRow;
            const int row = builtEnd_;
            for (GameObject* object : scene().buildInPlaces(first, part.placesPerRow, [&] { part.build(row); }))
                objects.emplace_back(object);
        }
    }
}

void CourseRows::takeDownBefore(int row) {
    // Stopping at builtEnd_ keeps built_ from being read when empty.
    for (; keptFrom_ < std::min(row, builtEnd_); ++keptFrom_) {
        for (const ObjectRef& object : built_.front())
            if (GameObject* alive = object.get(); alive && !alive->destroyQueued()) scene().destroy(*alive);
        built_.pop_front();
    }
}

}  // namespace skyhop
