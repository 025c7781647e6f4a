/*
 * Hands out one shared Course until a load's path or text differs.
 */
#include "scenes/CourseCache.h"

namespace skyhop {

std::shared_ptr<const Course> CourseCache::load(const std::filesystem::path& file) {
    std::string text = Course::readText(file);
    if (course_ && file == file_ && text == text_) return course_;
    // Parsed before anything is stored, so a throw keeps the old entry.
    course_ = std::make_shared<const Course>(Course::parse(file, text));
    file_ = file;
    text_ = std::move(text);
    return course_;
}

}  // namespace skyhop
