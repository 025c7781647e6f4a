#pragma once

#include "platform/render/Lighting.h"

#include <glm/glm.hpp>

#include <vector>

namespace skyhop {

class Component;
class GameObject;
class MeshRenderer;
class ParticleBurst;
class Scene;
class SkyDome;
class SpriteRenderer;
class TextLabel;

// What one frame draws, gathered in a single walk over the scene's drawn components: the world's
// meshes, sprites, effects and labels with their world matrices, and the UI elements in scene order.
struct DrawList {
    struct MeshItem {
        const MeshRenderer* renderer;
        glm::mat4 model;
    };
    struct SpriteItem {
        const SpriteRenderer* sprite;
        glm::mat4 model;
    };
    struct LabelItem {
        const TextLabel* label;
        glm::mat4 model;
    };

    void collect(const Scene& scene);

    std::vector<MeshItem> meshes;
    std::vector<SpriteItem> sprites;
    std::vector<const ParticleBurst*> bursts;
    std::vector<LabelItem> worldLabels;
    std::vector<const GameObject*> canvas;  // objects placed by a RectTransform
    const SkyDome* sky = nullptr;
    Lighting lighting;

private:
    // What the drawn components of one object add up to once its last one is read.
    struct ObjectMarks {
        const GameObject* object = nullptr;
        bool onCanvas = false;
        const TextLabel* label = nullptr;
    };

    void collectComponent(const Component& component, ObjectMarks& marks, bool& lightingFound);
    void finishObject(const ObjectMarks& marks);
};

}  // namespace skyhop
