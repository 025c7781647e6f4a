#include "platform/render/DrawList.h"

#include "platform/core/Scene.h"
#include "platform/render/Environment.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleBurst.h"
#include "platform/render/SkyDome.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"

namespace skyhop {

void DrawList::collect(const Scene& scene) {
    meshes.clear();
    sprites.clear();
    bursts.clear();
    worldLabels.clear();
    canvas.clear();
    sky = nullptr;
    lighting = {};
    bool lightingFound = false;
    for (const auto& object : scene.objects())
        if (object->activeInHierarchy() && !object->destroyQueued()) collectObject(*object, lightingFound);
}

void DrawList::collectObject(const GameObject& object, bool& lightingFound) {
    bool onCanvas = false;
    const TextLabel* label = nullptr;
    for (const auto& component : object.components()) {
        if (!component->enabled) continue;
        const Component* c = component.get();
        if (const auto* mesh = dynamic_cast<const MeshRenderer*>(c)) {
            if (mesh->visible && mesh->mesh) meshes.push_back({mesh, object.transform().localToWorld()});
        } else if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(c)) {
            if (sprite->visible && sprite->sprite) sprites.push_back({sprite, object.transform().localToWorld()});
        } else if (const auto* burst = dynamic_cast<const ParticleBurst*>(c)) {
            if (burst->playing()) bursts.push_back(burst);
        } else if (const auto* text = dynamic_cast<const TextLabel*>(c)) {
            label = text;
        } else if (dynamic_cast<const RectTransform*>(c)) {
            onCanvas = true;
        } else if (const auto* dome = dynamic_cast<const SkyDome*>(c)) {
            if (!sky) sky = dome;
        } else if (const auto* environment = dynamic_cast<const Environment*>(c)) {
            if (!lightingFound) lighting = environment->lighting;
            lightingFound = true;
        }
    }
    if (onCanvas)
        canvas.push_back(&object);
    else if (label && !label->text.empty())
        worldLabels.push_back({label, object.transform().localToWorld()});
}

}  // namespace skyhop
