#include "platform/ui/Gui.h"

#include "platform/input/Input.h"
#include "platform/ui/RichText.h"

#include <algorithm>

namespace skyhop {

namespace {

// Input counts y from the bottom of the screen, the GUI from its top.
glm::vec2 guiPoint(const Screen& screen, glm::vec2 point) { return {point.x, static_cast<float>(screen.height) - point.y}; }

}  // namespace

Gui::Gui(const Screen& screen, const Input& input, std::string pressedText)
    : screen_(screen), input_(&input), pressedText_(std::move(pressedText)) {}

void Gui::beginArea(Rect area) {
    areas_.push_back(area);
    layoutY_ = area.y;
}

void Gui::endArea() {
    if (!areas_.empty()) areas_.pop_back();
    layoutY_ = areas_.empty() ? 0.0f : areas_.back().y;
}

bool Gui::button(Rect rect, std::string_view text) {
    const bool pressed = pressedAt(rect, text);
    elements_.push_back({Element::Kind::Button, rect, std::string(text), pressed, glm::vec4(0.0f), 0.0f});
    return pressed;
}

bool Gui::button(std::string_view text, float width, float height) {
    const float left = areas_.empty() ? 0.0f : areas_.back().x;
    const Rect rect{left, layoutY_, width, height};
    layoutY_ += height;
    return button(rect, text);
}

void Gui::label(Rect rect, std::string_view text) {
    elements_.push_back({Element::Kind::Label, rect, std::string(text), false, glm::vec4(0.0f), 0.0f});
}

void Gui::box(Rect rect, glm::vec4 color, float cornerRadius) {
    elements_.push_back({Element::Kind::Box, rect, {}, false, color, cornerRadius});
}

bool Gui::pressedAt(Rect rect, std::string_view text) const {
    if (!pressedText_.empty() && RichText::plain(text) == pressedText_) return true;
    if (!input_->pointerPressed()) return false;
    return rect.contains(guiPoint(screen_, input_->pointerPosition()));
}

bool Gui::buttonUnder(const std::vector<Element>& elements, const Screen& screen, glm::vec2 point) {
    const glm::vec2 at = guiPoint(screen, point);
    return std::any_of(elements.begin(), elements.end(), [at](const Element& element) {
        return element.kind == Element::Kind::Button && element.rect.contains(at);
    });
}

}  // namespace skyhop
