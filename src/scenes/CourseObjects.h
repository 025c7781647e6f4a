#pragma once

namespace skyhop {

class CourseRows;
class Scene;

// Adds what a course holds besides its tiles: the pickups on its cells (built with their rows),
// the hazards, stop volumes and scenery of its object lines, the finish sign beside its first win
// tile, and the turning sky.
void addCourseObjects(Scene& scene, CourseRows& rows);

}  // namespace skyhop
