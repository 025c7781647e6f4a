/*
 * Builds the shared pieces of the menu screens out of scene objects. Each piece starts as a named
 * object with a rectangle; labels add text to it, panels add a painted picture, and buttons add a
 * picture, a click handler and a child label. The painted pieces take their picture size from the
 * rectangle, so the size must be right when the piece is made.
 */
#include "scenes/MenuLook.h"

#include "menus/Back.h"
#include "platform/core/Scene.h"
#include "platform/render/Textures.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

#include <algorithm>

namespace skyhop::MenuLook {

// With a null parent the object is created without one; otherwise it becomes a child of parent.
GameObject& addElement(Scene& scene, std::string name, RectTransform rect, GameObject* parent) {
    GameObject& object = scene.createObject(std::move(name), "Untagged", parent);
    object.addComponent<RectTransform>(rect);
    return object;
}

GameObject& addLabel(Scene& scene, std::string name, std::string text, int size, glm::vec4 color, RectTransform rect,
                     GameObject* parent) {
    GameObject& label = addElement(scene, std::move(name), rect, parent);
    label.addComponent<TextLabel>(std::move(text), size, color);
    return label;
}

namespace {
// Pictures are made at half the reference size: sharp enough, and a quarter of the pixels.
int pictureSize(float reference) { return std::max(4, static_cast<int>(reference / 2.0f)); }
}  // namespace

GameObject& addPanel(Scene& scene, std::string name, RectTransform rect, glm::vec4 color, GameObject* parent) {
    GameObject& panel = addElement(scene, std::move(name), rect, parent);
    // Only sizeDelta counts here. A panel of 820 by 200 gets a picture of 410 by 100, and a size
    // of 0 still gives 4 pixels, so the painter never receives an empty picture.
    const int width = pictureSize(rect.sizeDelta.x), height = pictureSize(rect.sizeDelta.y);
    // The radius is in picture pixels, so 24 looks like 48 in reference units. The cap at half the
    // height keeps the corners of a low panel from overlapping.
    panel.addComponent<Image>(Textures::roundedRect(width, height, std::min(24.0f, height / 2.0f)), color);
    return panel;
}

GameObject& addButton(Scene& scene, std::string name, std::string labelName, std::string text, int size,
                      RectTransform rect, ButtonColors colors, std::function<void()> onClick) {
    GameObject& button = addElement(scene, std::move(name), rect);
    const int width = pictureSize(rect.sizeDelta.x), height = pictureSize(rect.sizeDelta.y);
    button.addComponent<Image>(
        Textures::buttonFace(width, height, std::min(30.0f, height / 2.0f), colors.bottom, colors.top));
    // The handler may be empty, for callers that set onClick once the component it calls exists.
    button.addComponent<Button>(std::move(onClick));
    addLabel(scene, std::move(labelName), std::move(text), size, white, RectTransform::filling(), &button);
    return button;
}

Back& addTitleBar(Scene& scene, std::string title) {
    // Below the balances at the top right, clear of the card under it.
    addLabel(scene, "title", std::move(title), 76, white, RectTransform::at({0.5f, 1.0f}, {0.0f, -322.0f}, {900.0f, 100.0f}));
    GameObject& back = addElement(scene, "Back", RectTransform::at({0.0f, 1.0f}, {150.0f, -130.0f}, {220.0f, 100.0f}));
    // Added before the Button so that the click handler can capture it.
    auto& component = back.addComponent<Back>();
    // These are the numbers the other buttons work out: half of 220 by 100, with a radius of half
    // the height for fully round ends. Change them together with the rectangle above.
    back.addComponent<Image>(Textures::buttonFace(110, 50, 25.0f, grey.bottom, grey.top));
    back.addComponent<Button>([&component] { component.clicked(); });
    addLabel(scene, "BackLabel", "\u2039 Back", 46, white, RectTransform::filling(), &back);
    return component;
}

}  // namespace skyhop::MenuLook
