/*
 * Creates an untagged object under the given parent and attaches its placement, leaving visible
 * components to the caller.
 */
#include "scenes/UiElement.h"

#include "platform/core/Scene.h"

namespace skyhop {

GameObject& addUiElement(Scene& scene, std::string name, RectTransform rect, GameObject* parent) {
    GameObject& object = scene.createObject(std::move(name), "Untagged", parent);
    object.addComponent<RectTransform>(rect);
    return object;
}

}  // namespace skyhop
