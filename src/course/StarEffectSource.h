#pragma once

#include "platform/core/GameObject.h"

namespace skyhop {

class Transform;

// Where a tile's star effect comes from: the effect the scene gave the tile at first, then the
// copy it spawned last, which the next contact copies again. Should that copy be gone already,
// the tile copies the effect it started with, so it never copies a removed object.
class StarEffectSource {
public:
    StarEffectSource() = default;
    explicit StarEffectSource(GameObject* effect) : latest_(effect), original_(effect) {}

    // Spawns a copy at the tile's pose, with no parent, and holds it as the latest.
    void spawn(Scene& scene, const Transform& at);
    GameObject* latest() const { return latest_.get(); }

private:
    ObjectRef latest_;
    ObjectRef original_;
};

}  // namespace skyhop
