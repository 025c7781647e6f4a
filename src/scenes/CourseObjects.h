#pragma once

namespace skyhop {

class Scene;
struct Course;

// Adds what a course holds besides its tiles: the pickups on its cells, the hazards, stop volumes
// and scenery of its object lines, the finish sign beside its first win tile, and the turning sky.
void addCourseObjects(Scene& scene, const Course& course);

}  // namespace skyhop
