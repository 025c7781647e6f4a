#pragma once

#include "platform/core/Screen.h"
#include "platform/ui/Rect.h"

#include <glm/glm.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace skyhop {

class Input;

// The immediate-mode GUI of one frame. Its coordinates are screen pixels with the origin at the
// top left and y down, so layouts read like "top edge = screen height / 2 - 200". Buttons inside
// an area stack from the area's top. Labels may hold <size=N> rich-text tags.
class Gui {
public:
    struct Element {
        enum class Kind { Button, Label, Box };
        Kind kind;
        Rect rect;  // top-left origin
        std::string text;
        bool pressed;
        glm::vec4 color;     // of a box
        float cornerRadius;  // of a box, in pixels
    };

    static constexpr int defaultFontSize = 28;

    // pressedText: the visible text of a button a script presses this frame.
    Gui(const Screen& screen, const Input& input, std::string pressedText = {});

    void beginArea(Rect area);
    void endArea();
    // A button at an absolute rectangle; true when pressed this frame.
    bool button(Rect rect, std::string_view text);
    // A button laid out below the previous one in the current area.
    bool button(std::string_view text, float width, float height);
    void label(Rect rect, std::string_view text);
    // A tinted rectangle drawn under what follows: a backing for a panel, a dimmed screen.
    void box(Rect rect, glm::vec4 color, float cornerRadius);

    const Screen& screen() const { return screen_; }
    const std::vector<Element>& elements() const { return elements_; }

    // True when one of the buttons among elements lies under the screen point (pixels, origin
    // bottom left, as input reports it).
    static bool buttonUnder(const std::vector<Element>& elements, const Screen& screen, glm::vec2 point);

private:
    bool pressedAt(Rect rect, std::string_view text) const;

    Screen screen_;
    const Input* input_;
    std::string pressedText_;
    std::vector<Rect> areas_;
    float layoutY_ = 0.0f;
    std::vector<Element> elements_;
};

}  // namespace skyhop
