// Fuzzes the course reader: any text gives a course or a CourseError at a place of the text, and a
// course it gives holds only what the game can build.
#include "FuzzChecks.h"
#include "scenes/Course.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace {

void checkCourse(const skyhop::Course& course) {
    using skyhop::fuzz::fault;
    if (course.rows.empty()) fault("a course without rows");
    for (const skyhop::CourseObject& object : course.objects) {
        const glm::vec3& at = object.position;
        if (!std::isfinite(at.x) || !std::isfinite(at.y) || !std::isfinite(at.z) || !std::isfinite(object.speed) ||
            !std::isfinite(object.distance))
            fault("an object placed at no number");
        if (object.stepCount < 0) fault("an object waking at a negative step");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        checkCourse(skyhop::Course::parse("fuzz.txt", text));
    } catch (const skyhop::CourseError& error) {
        skyhop::fuzz::checkErrorPlace(error.what(), "fuzz.txt", text);
    }
    return 0;
}
