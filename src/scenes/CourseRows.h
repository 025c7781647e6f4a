#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "scenes/Course.h"

#include <deque>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace skyhop {

// The name a course's tile is built under, by its kind.
std::string_view tileObjectName(TileKind kind);

// The rows of the course near the ball. A row's objects (its tiles, the pickups over them) are
// built as the ball comes within sight of the row and taken down once it has left the row behind,
// so a course of any length costs what its stretch in view costs. Each part of a row keeps places
// in scene order from the scene's build on: a row built later sorts among the scene's objects,
// and so plays, exactly as if it had been built with the scene.
class CourseRows : public ComponentOf<CourseRows> {
public:
    // Past the fog the camera shows nothing: the rows from the ball to there and beyond, with
    // room for a glide, are built; a few rows the camera still sees behind the ball are kept.
    static constexpr int rowsAhead = 40;
    static constexpr int rowsBehind = 8;

    // Makes one part of a row: whatever objects it builds go in that row's places.
    using BuildRow = std::function<void(int row)>;

    explicit CourseRows(std::shared_ptr<const Course> course);

    // Keeps places in the scene, from here in its order on, for that many objects of each row.
    void addPart(int placesPerRow, BuildRow build);
    // Builds the rows up to the one the ball would start on, plus those ahead.
    void buildStart();

    const Course& course() const { return *course_; }
    // Rows from this one on are not built yet: what they hold is the course's description.
    int firstUnbuilt() const { return builtEnd_; }

    void onLateUpdate() override;

private:
    struct Part {
        long firstPlace;
        int placesPerRow;
        BuildRow build;
    };

    void buildUpTo(int rowEnd);
    void takeDownBefore(int row);
    int ballRow();

    std::shared_ptr<const Course> course_;
    std::vector<Part> parts_;
    int builtEnd_ = 0;
    int keptFrom_ = 0;
    // The built rows from keptFrom_ on: the objects each made without a parent.
    std::deque<std::vector<ObjectRef>> built_;
    ObjectRef ball_;
};

}  // namespace skyhop
