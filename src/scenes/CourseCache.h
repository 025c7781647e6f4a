#pragma once

#include "scenes/Course.h"

#include <filesystem>
#include <memory>
#include <string>

namespace skyhop {

// The course last loaded, kept for the next load of the same file: a level played again and
// again reads its file each time but parses it once. A file whose text changed is parsed anew.
class CourseCache {
public:
    std::shared_ptr<const Course> load(const std::filesystem::path& file);

private:
    std::filesystem::path file_;
    std::string text_;
    std::shared_ptr<const Course> course_;
};

}  // namespace skyhop
