#pragma once

#include "platform/core/Screen.h"
#include "platform/ui/Rect.h"
#include "platform/ui/TextLabel.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace skyhop {

class Input;

// The immediate-mode GUI of one frame. It is laid out in the 1080 x 1920 portrait reference, with
// the origin at the top left and y down, so layouts read like "top edge = 960 - 200"; the GUI is
// scaled uniformly to fit the screen and centred on it, text and all, so a panel keeps its
// proportions and its place at every window size. Buttons inside an area stack from the area's
// top. Labels may hold <size=N> rich-text tags, N in reference units.
class Gui {
public:
    struct Element {
        enum class Kind { Button, Label, Box };
        Kind kind;
        Rect rect;  // screen pixels, top-left origin
        std::string text;  // its sizes in screen pixels
        bool pressed;
        glm::vec4 color;     // of a box
        float cornerRadius;  // of a box, in pixels
        bool takesPresses = false;  // a button, or a shade that keeps presses from what is under it
        TextAlign align = TextAlign::Left;  // of a label's lines within its rectangle
    };

    static constexpr int defaultFontSize = 28;
    static constexpr float width = Screen::referenceWidth;
    static constexpr float height = Screen::referenceHeight;

    // pressedText: the visible text of a button a script presses this frame.
    Gui(const Screen& screen, const Input& input, std::string pressedText = {});

    void beginArea(Rect area);
    void endArea();
    // A button at an absolute rectangle; true when pressed this frame.
    bool button(Rect rect, std::string_view text);
    // A button laid out below the previous one in the current area.
    bool button(std::string_view text, float width, float height);
    // Leaves a gap of that height below the previous button in the current area.
    void space(float height);
    void label(Rect rect, std::string_view text, TextAlign align = TextAlign::Left);
    // A tinted rectangle drawn under what follows: a backing for a panel.
    void box(Rect rect, glm::vec4 color, float cornerRadius);
    // The whole window tinted, beyond the reference frame too; a press on it reaches nothing under
    // it, only the GUI's own buttons.
    void shade(glm::vec4 color);

    // Takes back what was drawn since there were that many elements: a panel closed by a press
    // in this pass leaves nothing on the screen, and nothing that takes the next frame's presses.
    void takeBack(size_t elementCount) { elements_.resize(std::min(elementCount, elements_.size())); }

    const Screen& screen() const { return screen_; }
    const std::vector<Element>& elements() const { return elements_; }

    // The screen rectangle (pixels, top-left origin) of a rectangle of the reference.
    Rect toScreen(Rect reference) const;
    // Rich text with its sizes, given or default, turned from reference units into pixels.
    std::string toScreenText(std::string_view text) const;

    // True when one of the elements that take presses lies under the screen point (pixels,
    // origin bottom left, as input reports it).
    static bool takesPressAt(const std::vector<Element>& elements, const Screen& screen, glm::vec2 point);

private:
    bool pressedAt(Rect rect, std::string_view text) const;

    Screen screen_;
    const Input* input_;
    std::string pressedText_;
    float scale_;
    glm::vec2 origin_;
    std::vector<Rect> areas_;
    float layoutY_ = 0.0f;
    std::vector<Element> elements_;
};

}  // namespace skyhop
