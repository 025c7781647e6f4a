#pragma once

#include "platform/core/Component.h"

#include <glm/glm.hpp>

#include <string>

namespace skyhop {

enum class TextAlign { Left, Center, Right };

// A line of text on a UI element (placed by the object's RectTransform), or in the world at the
// object's position when it has none.
class TextLabel : public ComponentOf<TextLabel> {
public:
    DrawRole drawRole() const override { return DrawRole::Label; }

    TextLabel() = default;
    TextLabel(std::string text, int fontSize, glm::vec4 color = glm::vec4(1.0f))
        : text(std::move(text)), fontSize(fontSize), color(color) {}

    std::string text;
    int fontSize = 40;
    glm::vec4 color{1.0f};
    TextAlign align = TextAlign::Center;
};

}  // namespace skyhop
