#pragma once

#include "platform/core/Component.h"

#include <glm/glm.hpp>

namespace skyhop {

class Image;

// How the level select's controls look for the level on the card: PLAY dimmed while it is locked
// (a press still says so), an end arrow dimmed where there is no level further, and a tick on a
// level already finished. Their behaviour stays the controls' own.
class LevelSelectLook : public ComponentOf<LevelSelectLook> {
public:
    static constexpr glm::vec4 lit{1.0f};
    static constexpr glm::vec4 dim{0.45f, 0.45f, 0.5f, 1.0f};

    Image* start = nullptr;
    Image* previous = nullptr;
    Image* next = nullptr;
    GameObject* finished = nullptr;

    void onUpdate() override;
};

}  // namespace skyhop
