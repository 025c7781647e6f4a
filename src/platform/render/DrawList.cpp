/*
 * Sorts the scene's drawn components by role into the lists the render passes read. Most roles are
 * filed at once, but labels and canvas marks wait in ObjectMarks until the object's last component
 * has been seen. The lists hold pointers into the scene, so they are good for as long as those
 * components live.
 */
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
    // The scene lists an object's drawn components together, so an object is done when the next begins.
    ObjectMarks marks;
    scene.drawnComponents().visit([&](const Component& component) {
        if (&component.gameObject() != marks.object) {
            // On the first component the marks are still empty, so this call adds nothing.
            finishObject(marks);
            marks = ObjectMarks{&component.gameObject()};
        }
        collectComponent(component, marks, lightingFound);
    });
    // No later object follows the last one to trigger its finish.
    finishObject(marks);
}

void DrawList::collectComponent(const Component& component, ObjectMarks& marks, bool& lightingFound) {
    const GameObject& object = *marks.object;
    // The casts below rely on drawRole() matching the component's real type.
    switch (component.drawRole()) {
    case Component::DrawRole::Mesh:
        if (const auto& mesh = static_cast<const MeshRenderer&>(component); mesh.visible && mesh.mesh)
            meshes.push_back({&mesh, object.transform().localToWorld()});
        break;
    case Component::DrawRole::Sprite:
        if (const auto& sprite = static_cast<const SpriteRenderer&>(component); sprite.visible && sprite.sprite)
            sprites.push_back({&sprite, object.transform().localToWorld()});
        break;
    case Component::DrawRole::Burst:
        if (const auto& burst = static_cast<const ParticleBurst&>(component); burst.playing()) bursts.push_back(&burst);
        break;
    case Component::DrawRole::Label:
        // Noted for later, because a canvas mark on the same object may still follow and decide
        // where the label belongs. With several labels the last one counts.
        marks.label = &static_cast<const TextLabel&>(component);
        break;
    case Component::DrawRole::Canvas:
        marks.onCanvas = true;
        break;
    case Component::DrawRole::Sky:
        if (!sky) sky = &static_cast<const SkyDome&>(component);
        break;
    case Component::DrawRole::Environment:
        // The first environment wins, like the first sky; lighting has no null state to test,
        // hence the flag.
        if (!lightingFound) lighting = static_cast<const Environment&>(component).lighting;
        lightingFound = true;
        break;
    case Component::DrawRole::None:
        break;
    }
}

void DrawList::finishObject(const ObjectMarks& marks) {
    // Canvas objects are listed even without a label, and CanvasPass then reads their image and
    // text itself.
    if (marks.onCanvas)
        canvas.push_back(marks.object);
    else if (marks.label && !marks.label->text.empty())
        worldLabels.push_back({marks.label, marks.object->transform().localToWorld()});
}

}  // namespace skyhop
