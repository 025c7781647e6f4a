#pragma once

#include "platform/ui/RectTransform.h"

#include <string>

namespace skyhop {

class GameObject;
class Scene;

// A screen-space element placed by its RectTransform, for the scene builders' overlays.
GameObject& addUiElement(Scene& scene, std::string name, RectTransform rect, GameObject* parent = nullptr);

}  // namespace skyhop
