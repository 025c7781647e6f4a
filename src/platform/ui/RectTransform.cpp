/*
 * Turns anchors, offsets and sizes into pixel rectangles by walking up the hierarchy: screenRect
 * needs parentRect, which asks the parent for its screenRect, until there is no parent with a
 * RectTransform and the whole screen is used.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/GameObject.h"

namespace skyhop {

RectTransform RectTransform::at(glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    RectTransform rect;
    // Equal anchors span nothing, so sizeDelta alone gives the size.
    rect.anchorMin = rect.anchorMax = anchor;
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return rect;
}

RectTransform RectTransform::filling() {
    RectTransform rect;
    rect.anchorMin = glm::vec2(0.0f);
    rect.anchorMax = glm::vec2(1.0f);
    // The default of 100 would make it larger than its parent.
    rect.sizeDelta = glm::vec2(0.0f);
    return rect;
}

Rect RectTransform::parentRect(const Screen& screen) const {
    if (const Transform* parent = transform().parent())
        if (const auto* parentRect = parent->gameObject().getComponent<RectTransform>())
            return parentRect->screenRect(screen);
    return {0.0f, 0.0f, static_cast<float>(screen.width), static_cast<float>(screen.height)};
}

Rect RectTransform::screenRect(const Screen& screen) const {
    const Rect parent = parentRect(screen);
    const float scale = screen.uiScale();
    const glm::vec2 origin{parent.x, parent.y};
    const glm::vec2 extent{parent.width, parent.height};
    const glm::vec2 anchorLow = origin + anchorMin * extent;
    const glm::vec2 anchorHigh = origin + anchorMax * extent;
    const glm::vec2 size = (anchorHigh - anchorLow) + sizeDelta * scale;
    // On a parent 1000 wide at scale 0.5, with anchors and pivot 0.5, position 100 and size 200,
    // the pivot point is 500 + 50 = 550 and low is 550 - 50 = 500.
    const glm::vec2 pivotPoint = anchorLow + (anchorHigh - anchorLow) * pivot + anchoredPosition * scale;
    const glm::vec2 low = pivotPoint - size * pivot;
    return {low.x, low.y, size.x, size.y};
}

}  // namespace skyhop
