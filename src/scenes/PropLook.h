#pragma once

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "scenes/Course.h"

#include <glm/glm.hpp>

#include <memory>
#include <vector>

namespace skyhop {

class GameObject;
class Scene;

namespace GameLook {

// A model made of parts, each a mesh with its own material placed in the model's axes.
struct Model {
    struct Part {
        MeshRef mesh;
        Material material;
        glm::vec3 position{0.0f};
        glm::vec3 eulerDegrees{0.0f};
        glm::vec3 scale{1.0f};
    };
    // A soft light added to what is behind it (a flame, a lamp), turned to the camera.
    struct Glow {
        glm::vec3 position{0.0f};
        glm::vec4 color{1.0f};
        float size = 0.1f;
    };
    std::vector<Part> parts;
    std::vector<Glow> glows;
    // How far its farthest part reaches from its origin, whichever way it is turned.
    float reach = 0.0f;

    // The parts as children of parent, one object each.
    void addTo(Scene& scene, GameObject& parent) const;
    int objectCount() const { return static_cast<int>(parts.size() + glows.size()); }
};

// The looks of everything a course holds besides its tiles: hazards, pickups, scenery and the
// finish sign, shared by every copy.
struct Props {
    Model missile;  // its length along x, nose toward +x
    Model saucer;   // its axis along z, dome toward +z
    Model gem1;
    Model gem5;
    Model gem10;
    Model heart;    // in the xz plane, point toward -z
    Model island;
    Model cloud;
    Model balloon;
    Model planet;
    Model asteroid;
    Model signBoard;
    Model stopMark;  // over a stop volume's tile: a red no-entry sign
    // What the finish sign shows before it starts spelling, and the growing prefixes of its word.
    SpriteRef signStart;
    std::vector<SpriteRef> signWord;

    static Props make();
    // Made once a process and shared by every scene: the props look the same on every course.
    static const std::shared_ptr<const Props>& shared();
    const Model& pickup(PickupKind kind) const;
    const Model& scenery(SceneryModel model) const;
};

}  // namespace GameLook

}  // namespace skyhop
