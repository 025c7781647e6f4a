#pragma once

namespace skyhop {

class GameObject;

// A part of a scene that a layer above core attaches to it (the physics world is one), told when
// objects leave the scene or come to it from another. The scene destroys its objects first.
class SceneExtension {
public:
    virtual ~SceneExtension() = default;

    // The object was destroyed, or is moving to another scene.
    virtual void objectDestroyed(GameObject&) {}
    // The object came from another scene.
    virtual void objectAdopted(GameObject&) {}
};

}  // namespace skyhop
