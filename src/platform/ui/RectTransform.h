#pragma once

#include "platform/core/Component.h"
#include "platform/core/Screen.h"
#include "platform/ui/Rect.h"

#include <glm/glm.hpp>

namespace skyhop {

// Places a UI element on the screen: anchors are fractions of the parent rectangle (the whole
// screen for a top-level element), position and size are in 1080 x 1920 reference units.
class RectTransform : public ComponentOf<RectTransform> {
public:
    DrawRole drawRole() const override { return DrawRole::Canvas; }

    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f};

    // A fixed-size element whose pivot sits at anchor + position.
    static RectTransform at(glm::vec2 anchor, glm::vec2 position, glm::vec2 size);
    // An element that fills its parent rectangle.
    static RectTransform filling();

    // The rectangle in screen pixels, origin bottom left.
    Rect screenRect(const Screen& screen) const;
    bool hit(const Screen& screen, glm::vec2 point) const { return screenRect(screen).contains(point); }

private:
    Rect parentRect(const Screen& screen) const;
};

}  // namespace skyhop
