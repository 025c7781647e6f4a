#pragma once

#include "platform/ui/RectTransform.h"

#include <glm/glm.hpp>

#include <functional>
#include <string>

namespace skyhop {

class Back;
class GameObject;
class Scene;

// The look the menu screens share: screen panels, labels and buttons laid out in the 1080 x 1920
// reference, over the game's sky.
namespace MenuLook {

struct ButtonColors {
    glm::vec4 bottom;
    glm::vec4 top;
};

inline constexpr ButtonColors orange{{1.0f, 0.46f, 0.2f, 1.0f}, {1.0f, 0.66f, 0.3f, 1.0f}};
inline constexpr ButtonColors green{{0.2f, 0.7f, 0.35f, 1.0f}, {0.35f, 0.85f, 0.45f, 1.0f}};
inline constexpr ButtonColors blue{{0.25f, 0.45f, 0.9f, 1.0f}, {0.4f, 0.62f, 1.0f, 1.0f}};
inline constexpr ButtonColors grey{{0.45f, 0.5f, 0.6f, 1.0f}, {0.6f, 0.65f, 0.75f, 1.0f}};
inline constexpr glm::vec4 white{1.0f};
inline constexpr glm::vec4 gold{1.0f, 0.84f, 0.3f, 1.0f};
inline constexpr glm::vec4 pale{0.75f, 0.82f, 1.0f, 1.0f};
inline constexpr glm::vec4 panelColor{0.1f, 0.16f, 0.36f, 0.78f};

GameObject& addElement(Scene& scene, std::string name, RectTransform rect, GameObject* parent = nullptr);
GameObject& addLabel(Scene& scene, std::string name, std::string text, int size, glm::vec4 color, RectTransform rect,
                     GameObject* parent = nullptr);
GameObject& addPanel(Scene& scene, std::string name, RectTransform rect, glm::vec4 color, GameObject* parent = nullptr);
// A control that runs onClick when pressed, with its text on a child label named labelName.
GameObject& addButton(Scene& scene, std::string name, std::string labelName, std::string text, int size,
                      RectTransform rect, ButtonColors colors, std::function<void()> onClick);

// The screen's title and the back control, named "Back", that leads home.
Back& addTitleBar(Scene& scene, std::string title);

}  // namespace MenuLook

}  // namespace skyhop
