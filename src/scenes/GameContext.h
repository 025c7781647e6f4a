#pragma once

#include "platform/audio/SoundBank.h"
#include "scenes/CourseCache.h"
#include "services/GameServices.h"

#include <filesystem>

namespace skyhop {

// What the scene builders share for the whole process: the game's sounds (made when a device
// first needs them), the outside services, where the content files are, and the course last
// loaded.
struct GameContext {
    SoundBank sounds;
    GameServices services;
    std::filesystem::path contentDir;
    // A level maker's course, played in every level scene in place of the shipped ones.
    std::filesystem::path ownCourse;
    CourseCache courses;

    // $SKYHOP_CONTENT_DIR when set, else the installed content beside the program
    // (PREFIX/share/skyhop for PREFIX/bin/skyhop), else the source tree's content folder.
    static std::filesystem::path defaultContentDir();
};

}  // namespace skyhop
