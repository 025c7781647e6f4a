/*
 * Records one frame's controls as elements in screen pixels, in the order of the calls, from
 * layouts given in reference units. A button call answers at once whether it is pressed, by the
 * pointer or by the scripted text, so the caller can act in the same pass. Stacked buttons share
 * one cursor, layoutY_, which an area sets and buttons and spaces move down.
 */
#include "platform/ui/Gui.h"

#include "platform/input/Input.h"
#include "platform/ui/RichText.h"

#include <algorithm>
#include <cmath>

namespace skyhop {

namespace {

// Input counts y from the bottom of the screen, the GUI from its top.
glm::vec2 guiPoint(const Screen& screen, glm::vec2 point) { return {point.x, static_cast<float>(screen.height) - point.y}; }

}  // namespace

// The origin is half of what the scaled reference leaves free: at scale 0.5 in a 1000 x 960 window
// it is x = (1000 - 540) / 2 = 230 and y = 0.
Gui::Gui(const Screen& screen, const Input& input, std::string pressedText)
    : screen_(screen), input_(&input), pressedText_(std::move(pressedText)), scale_(screen.uiScale()),
      origin_((glm::vec2(screen.width, screen.height) - glm::vec2(width, height) * scale_) / 2.0f) {}

void Gui::beginArea(Rect area) {
    areas_.push_back(area);
    layoutY_ = area.y;
}

// The cursor goes back to the top of the outer area, not to where it stood when the inner one
// began; with no area left it is 0.
void Gui::endArea() {
    if (!areas_.empty()) areas_.pop_back();
    layoutY_ = areas_.empty() ? 0.0f : areas_.back().y;
}

bool Gui::button(Rect rect, std::string_view text) {
    const Rect onScreen = toScreen(rect);
    const bool pressed = pressedAt(onScreen, text);
    elements_.push_back({Element::Kind::Button, onScreen, toScreenText(text), pressed, glm::vec4(0.0f), 0.0f, true, TextAlign::Center});
    return pressed;
}

bool Gui::button(std::string_view text, float width, float height) {
    const float left = areas_.empty() ? 0.0f : areas_.back().x;
    const Rect rect{left, layoutY_, width, height};
    layoutY_ += height;
    return button(rect, text);
}

void Gui::space(float height) { layoutY_ += height; }

void Gui::label(Rect rect, std::string_view text, TextAlign align) {
    elements_.push_back({Element::Kind::Label, toScreen(rect), toScreenText(text), false, glm::vec4(0.0f), 0.0f, false, align});
}

void Gui::box(Rect rect, glm::vec4 color, float cornerRadius) {
    elements_.push_back({Element::Kind::Box, toScreen(rect), {}, false, color, cornerRadius * scale_, false, TextAlign::Left});
}

void Gui::shade(glm::vec4 color) {
    const Rect window{0.0f, 0.0f, static_cast<float>(screen_.width), static_cast<float>(screen_.height)};
    elements_.push_back({Element::Kind::Box, window, {}, false, color, 0.0f, true, TextAlign::Left});
}

Rect Gui::toScreen(Rect reference) const {
    return {origin_.x + reference.x * scale_, origin_.y + reference.y * scale_, reference.width * scale_,
            reference.height * scale_};
}

std::string Gui::toScreenText(std::string_view text) const {
    std::string scaled;
    for (const RichText::Run& run : RichText::parse(text, defaultFontSize)) {
        // At scale 0.5 the default 28 becomes 14. The floor of 1 keeps the tag well formed, since
        // RichText reads a size of 0 as plain text.
        const int size = std::max(1, static_cast<int>(std::lround(static_cast<float>(run.size) * scale_)));
        scaled += "<size=" + std::to_string(size) + ">" + run.text + "</size>";
    }
    return scaled;
}

bool Gui::pressedAt(Rect rect, std::string_view text) const {
    // Tags are left out of the comparison, so a script names a button by what it shows; a match
    // counts wherever the pointer is.
    if (!pressedText_.empty() && RichText::plain(text) == pressedText_) return true;
    if (!input_->pointerPressed()) return false;
    return rect.contains(guiPoint(screen_, input_->pointerPosition()));
}

bool Gui::takesPressAt(const std::vector<Element>& elements, const Screen& screen, glm::vec2 point) {
    const glm::vec2 at = guiPoint(screen, point);
    return std::any_of(elements.begin(), elements.end(),
                       [at](const Element& element) { return element.takesPresses && element.rect.contains(at); });
}

}  // namespace skyhop
