/*
 * Turns one frame's interface into a single batch of textured quads and puts that batch on the
 * screen. Quads are added in paint order: scene elements, GUI elements, then the overlay, so a
 * later one covers an earlier one. prepare() must run first in a frame, because it fills the batch
 * and settles still_, which stillLayer(), coveredArea() and draw() read. It keeps a copy of the
 * last differing batch to tell whether the canvas repeats. Direct drawing and filling the layer
 * share drawQuads(), so both use the same blending.
 */
#include "platform/render/CanvasPass.h"

#include "platform/core/GameObject.h"
#include "platform/render/Textures.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"
#include "platform/ui/TextLabel.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace skyhop {

namespace {

// A 24-pixel corner on each side of 64 leaves a 16-pixel middle, the part addPanel() can stretch
// without bending the corners.
constexpr int panelSize = 64;
constexpr float panelRadius = 24.0f;  // of the panel picture, in its pixels

constexpr glm::vec4 buttonTop{0.38f, 0.74f, 1.0f, 1.0f};
constexpr glm::vec4 buttonBottom{0.2f, 0.5f, 0.96f, 1.0f};
constexpr glm::vec4 buttonLip{0.1f, 0.28f, 0.66f, 1.0f};
constexpr glm::vec4 dropShadow{0.0f, 0.0f, 0.0f, 0.22f};

// Share of the spare width that goes to the left of the text; any value besides Left and Right
// counts as centred.
float alignFactor(TextAlign align) {
    return align == TextAlign::Left ? 0.0f : align == TextAlign::Right ? 1.0f : 0.5f;
}

// Text blocks count y downward and the canvas counts it upward, so y is mirrored: block pixel (0,
// 10) with topLeft (100, 200) lands at (100, 190).
glm::mat4 blockAt(glm::vec2 topLeft) {
    return glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(topLeft, 0.0f)), glm::vec3(1.0f, -1.0f, 1.0f));
}

// Gui rectangles have their origin at the top left; the canvas has it at the bottom left.
glm::vec4 fromTopLeft(const Rect& rect, const Screen& screen) {
    // The result starts at the rectangle's bottom edge: y 20 and height 50 on a screen 1000 high
    // give 930.
    return {rect.x, static_cast<float>(screen.height) - rect.y - rect.height, rect.width, rect.height};
}

glm::vec4 dimmed(glm::vec4 color, float dim) { return {glm::vec3(color) * dim, color.a}; }

// The nearest Button on the object or above it, which makes the whole element dip when pressed.
const Button* pressedButton(const GameObject& object) {
    // The search starts at the object itself and ends at the first Button found, even a disabled
    // one, so a disabled button does not dip along with an enabled one above it.
    for (const Transform* at = &object.transform(); at; at = at->parent())
        if (const auto* button = at->gameObject().getComponent<Button>()) return button->enabled ? button : nullptr;
    return nullptr;
}

// How a just-pressed button and everything on it look: shrunk about the button's centre, darker.
struct Press {
    glm::mat4 transform{1.0f};
    float dim = 1.0f;
};

Press pressOf(const GameObject& object, const Screen& screen) {
    const Button* button = pressedButton(object);
    const float amount = button ? button->pressFeedback() : 0.0f;
    // The default Press is the identity with full brightness, so elements at rest pass through
    // unchanged.
    if (amount <= 0.0f) return {};
    const auto* rect = button->gameObject().getComponent<RectTransform>();
    // A button whose object has no RectTransform gives no centre, so the element then shrinks
    // about its own.
    const glm::vec2 pivot = (rect ? rect : object.getComponent<RectTransform>())->screenRect(screen).center();
    // Read from right to left: the pivot moves to the origin, the shrink happens there, and the
    // pivot moves back. With amount 1 the scale is 0.92, so a corner 100 pixels from the pivot
    // ends up 92 away, and the colour is multiplied by 0.82.
    const glm::mat4 transform = glm::translate(glm::mat4(1.0f), glm::vec3(pivot, 0.0f)) *
                                glm::scale(glm::mat4(1.0f), glm::vec3(glm::vec2(1.0f - 0.08f * amount), 1.0f)) *
                                glm::translate(glm::mat4(1.0f), glm::vec3(-pivot, 0.0f));
    return {transform, 1.0f - 0.18f * amount};
}

}  // namespace

// The shader, texture cache and atlas are kept as plain pointers, so they must outlive the pass.
CanvasPass::CanvasPass(const QuadShader& shader, TextureCache& textures, GlyphAtlas& atlas)
    : shader_(&shader), textures_(&textures), atlas_(&atlas),
      panel_(Textures::roundedRect(panelSize, panelSize, panelRadius)) {}

void CanvasPass::prepare(const DrawList& list, const std::vector<Gui::Element>& gui, const Screen& screen,
                         const std::string& overlay) {
    batch_.clear();
    still_ = false;
    for (const GameObject* object : list.canvas) addElement(*object, screen);
    for (const Gui::Element& element : gui) {
        if (element.kind == Gui::Element::Kind::Button) addGuiButton(element, screen);
        if (element.kind == Gui::Element::Kind::Label) addGuiLabel(element, screen);
        if (element.kind == Gui::Element::Kind::Box) addGuiBox(element, screen);
    }
    if (!overlay.empty()) addOverlay(overlay, screen);
    // With nothing to draw, the remembered quads are dropped too, so a canvas that comes back
    // later starts as a new one instead of matching a stale layer.
    if (batch_.empty()) {
        lastFrame_.clear();
        layerHoldsLastFrame_ = false;
        return;
    }
    // Comes after all text has been added, so glyphs first needed this frame are part of the
    // upload.
    const bool glyphsAdded = atlas_->upload();
    // Equal quads can still look different when the picture behind them has changed, so an upload
    // counts as a change of the canvas.
    const bool picturesChanged = glyphsAdded || textures_->uploads() != textureUploadsSeen_;
    textureUploadsSeen_ = textures_->uploads();
    // A canvas that stops changing takes three steps: its first frame differs and is drawn quad by
    // quad, the second matches and fills the layer, and the third reuses the layer. This way a
    // canvas that changes each frame does not pay for the layer.
    if (!repeatsLastFrame(screen, picturesChanged)) {
        lastFrame_.copyQuadsFrom(batch_);
        layerHoldsLastFrame_ = false;
        return;
    }
    if (!layerHoldsLastFrame_) drawIntoLayer(screen);
    layerHoldsLastFrame_ = true;
    still_ = true;
}

const OffscreenLayer* CanvasPass::stillLayer() const { return still_ ? &layer_ : nullptr; }

void CanvasPass::draw(const Screen& screen) {
    if (still_)
        layer_.drawBlendedOver();
    else if (!batch_.empty())
        drawQuads(screen);
}

bool CanvasPass::repeatsLastFrame(const Screen& screen, bool picturesChanged) const {
    // Computed in double, which holds the pixel count exactly. A canvas of exactly one screenful
    // does not qualify, since laying the layer over the world fills that much as well. The quad
    // comparison stands last, so it is skipped when either other test fails.
    const double screenPixels = static_cast<double>(screen.width) * static_cast<double>(screen.height);
    return !picturesChanged && batch_.area() > screenPixels && batch_.sameQuadsAs(lastFrame_);
}

void CanvasPass::drawQuads(const Screen& screen) {
    const glm::mat4 projection = glm::ortho(0.0f, static_cast<float>(screen.width), 0.0f,
                                            static_cast<float>(screen.height), -1.0f, 1.0f);
    // The canvas has no eye position or fog range, so zeros go where EffectsPass passes them.
    shader_->use(projection, glm::vec3(0.0f), glm::vec2(0.0f));
    // Without the depth test, batch order alone decides what covers what. Culling is off because
    // the mirroring in blockAt() reverses the winding of what it places.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Colours arrive already multiplied by their alpha, hence GL_ONE: white at alpha 0.5 is stored
    // as 0.5 and over a background of 0.2 gives 0.5 + 0.2 * 0.5 = 0.6.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    batch_.draw();
}

// Premultiplied colours blended over a clear layer give what they would over the world, so the
// layer laid over the world later looks as the quads drawn there would.
void CanvasPass::drawIntoLayer(const Screen& screen) {
    // An active scissor would clip both the clear and the quads and leave old pixels in the layer,
    // so it is switched off here and put back at the end.
    const GLboolean scissored = glIsEnabled(GL_SCISSOR_TEST);
    layer_.begin({screen.width, screen.height});
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    drawQuads(screen);
    covered_ = coveredPartOfLayer(screen);
    layer_.end();
    if (scissored) glEnable(GL_SCISSOR_TEST);
}

// Read back once each time the layer is drawn, while it is still bound.
PixelRect CanvasPass::coveredPartOfLayer(const Screen& screen) const {
    // Four bytes per pixel, so 1920 by 1080 takes 8,294,400 bytes. The pack alignment of 1 keeps
    // rows free of padding, which this size relies on.
    std::vector<std::uint8_t> rgba(static_cast<size_t>(screen.width) * static_cast<size_t>(screen.height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, screen.width, screen.height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return largestOpaqueRectangle(rgba, {screen.width, screen.height});
}

// The object must have a RectTransform, as it is used without a check; the objects in
// DrawList::canvas are those marked as placed by one. The image goes in before the label, so the
// text lies on top.
void CanvasPass::addElement(const GameObject& object, const Screen& screen) {
    const Rect r = object.getComponent<RectTransform>()->screenRect(screen);
    const glm::vec4 rect{r.x, r.y, r.width, r.height};
    const Press press = pressOf(object, screen);
    if (const auto* image = object.getComponent<Image>(); image && image->enabled) {
        // Each corner goes through the press transform, so image and label shrink about the same
        // point.
        const auto at = [&](float x, float y) { return glm::vec3(press.transform * glm::vec4(x, y, 0.0f, 1.0f)); };
        const float x1 = rect.x + rect.z, y1 = rect.y + rect.w;
        batch_.add(textures_->get(image->sprite), {at(rect.x, rect.y), at(x1, rect.y), at(x1, y1), at(rect.x, y1)},
                   glm::vec2(0.0f), glm::vec2(1.0f), premultiplied(dimmed(image->color, press.dim)));
    }
    if (const auto* label = object.getComponent<TextLabel>(); label && label->enabled && !label->text.empty())
        addLabel(*label, rect, press.transform, screen.uiScale(), press.dim);
}

void CanvasPass::addLabel(const TextLabel& label, glm::vec4 rect, const glm::mat4& press, float uiScale, float dim) {
    // Font size 30 at a scale of 1.5 becomes 45 pixels; the lower bound keeps tiny scales from
    // rounding to 0.
    const int pixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(label.fontSize) * uiScale)));
    const TextBlock& block = atlas_->layout().layout(label.text, pixelSize, FontStyle::Bold, label.align);
    // Centred vertically by its top edge: in a rectangle at y 100 and 60 high, a block 20 high has
    // its top at 140 and its bottom at 120.
    const glm::vec2 topLeft{rect.x + (rect.z - block.size.x) * alignFactor(label.align),
                            rect.y + (rect.w + block.size.y) * 0.5f};
    // Rounding puts the block on whole pixels before the press transform applies, so a label at
    // rest lines up with the screen's pixels.
    addShadowedText(block, press * blockAt(glm::round(topLeft)), dimmed(label.color, dim), 0.06f * static_cast<float>(pixelSize));
}

void CanvasPass::addShadowedText(const TextBlock& block, const glm::mat4& place, glm::vec4 color, float shadowOffset) {
    // Weighted brightness: white gives 1.0 and gets a shadow, pure red gives 0.3 and gets none.
    const float luminance = glm::dot(glm::vec3(color), glm::vec3(0.3f, 0.59f, 0.11f));
    if (luminance > 0.55f) {
        // The shift is applied after place, so it is measured in screen pixels and goes straight
        // down despite the mirrored y. The shadow is added before the text to lie under it, and it
        // fades with the text's alpha.
        const glm::mat4 below = glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, -std::max(shadowOffset, 1.0f), 0.0f));
        atlas_->addText(batch_, block, below * place, premultiplied({0.05f, 0.12f, 0.3f, 0.4f * color.a}));
    }
    atlas_->addText(batch_, block, place, premultiplied(color));
}

void CanvasPass::addPanel(glm::vec4 rect, float radius, glm::vec4 bottom, glm::vec4 top) {
    // Limited to half of each side so that opposite corners cannot overlap: a 100 by 30 panel
    // asked for radius 24 gets 15, and its middle row then has no height.
    radius = std::min({radius, rect.z * 0.5f, rect.w * 0.5f});
    const float xs[4] = {rect.x, rect.x + radius, rect.x + rect.z - radius, rect.x + rect.z};
    const float ys[4] = {rect.y, rect.y + radius, rect.y + rect.w - radius, rect.y + rect.w};
    // 24 / 64 = 0.375, so the corners sample the outer 0.375 of the picture whatever radius they
    // are drawn at.
    const float edge = panelRadius / panelSize;
    const float uvs[4] = {0.0f, edge, 1.0f - edge, 1.0f};
    const GLuint texture = textures_->get(panel_);
    // Rows that meet share the same y and so the same colour, which keeps the gradient continuous
    // across the nine parts. The lower bound of 1 avoids dividing by a height of zero.
    const auto shade = [&](float y) { return premultiplied(glm::mix(bottom, top, (y - rect.y) / std::max(rect.w, 1.0f))); };
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            batch_.addRect(texture, {xs[column], ys[row], xs[column + 1] - xs[column], ys[row + 1] - ys[row]},
                           {uvs[column], uvs[row]}, {uvs[column + 1], uvs[row + 1]}, shade(ys[row]), shade(ys[row + 1]));
}

void CanvasPass::addGuiButton(const Gui::Element& element, const Screen& screen) {
    const glm::vec4 rect = fromTopLeft(element.rect, screen);
    const float radius = std::min(rect.w, rect.z) * 0.3f;
    // For a button 100 high the lip shows 7 pixels below the body and the shadow reaches 10.5.
    // When pressed, the body sinks by the same 7 and covers the lip exactly.
    const float lip = std::max(2.0f, rect.w * 0.07f);
    const float sink = element.pressed ? lip : 0.0f;
    addPanel(rect + glm::vec4(0.0f, -lip * 1.5f, 0.0f, 0.0f), radius, dropShadow, dropShadow);
    addPanel(rect + glm::vec4(0.0f, -lip, 0.0f, 0.0f), radius, buttonLip, buttonLip);
    const glm::vec4 body = rect - glm::vec4(0.0f, sink, 0.0f, 0.0f);
    addPanel(body, radius, buttonBottom, element.pressed ? buttonBottom : buttonTop);
    const TextBlock& block = atlas_->layout().layout(RichText::parse(element.text, Gui::defaultFontSize),
                                                     FontStyle::Bold, 0.0f, TextAlign::Center);
    // Measured from the body rather than the element's rectangle, so the text sinks with a pressed
    // button.
    const glm::vec2 topLeft{body.x + (body.z - block.size.x) * 0.5f, body.y + (body.w + block.size.y) * 0.5f};
    addShadowedText(block, blockAt(glm::round(topLeft)), glm::vec4(1.0f), 2.0f);
}

void CanvasPass::addGuiLabel(const Gui::Element& element, const Screen& screen) {
    const glm::vec4 rect = fromTopLeft(element.rect, screen);
    const TextBlock& block = atlas_->layout().layout(RichText::parse(element.text, Gui::defaultFontSize),
                                                     FontStyle::Regular, rect.z, element.align);
    // After the flip, rect.y + rect.w is the top edge, so the text hangs from the top instead of
    // being centred.
    const glm::vec2 topLeft{rect.x + (rect.z - block.size.x) * alignFactor(element.align), rect.y + rect.w};
    addShadowedText(block, blockAt(glm::round(topLeft)), glm::vec4(1.0f), 2.0f);
}

void CanvasPass::addGuiBox(const Gui::Element& element, const Screen& screen) {
    const glm::vec4 rect = fromTopLeft(element.rect, screen);
    // A square box samples one point in the middle of the panel picture, away from its rounded
    // corners, which gives a flat colour without a second texture.
    if (element.cornerRadius <= 0.0f) {
        batch_.addRect(textures_->get(panel_), rect, glm::vec2(0.5f), glm::vec2(0.5f), premultiplied(element.color),
                       premultiplied(element.color));
        return;
    }
    addPanel(rect, element.cornerRadius, element.color, element.color);
}

void CanvasPass::addOverlay(const std::string& text, const Screen& screen) {
    const float scale = screen.uiScale();
    const int pixelSize = std::max(10, static_cast<int>(std::lround(28.0f * scale)));
    const TextBlock& block = atlas_->layout().layout(text, pixelSize, FontStyle::Regular, TextAlign::Left);
    const float margin = 16.0f * scale;
    const float pad = 8.0f * scale;
    // At scale 1 on a screen 1000 high the text starts at (24, 976). A block of 100 by 30 then
    // gets a panel at (16, 938) sized 116 by 46, whose top at 984 leaves the 16-pixel margin.
    const glm::vec2 topLeft{margin + pad, static_cast<float>(screen.height) - margin - pad};
    addPanel({margin, topLeft.y - block.size.y - pad, block.size.x + 2.0f * pad, block.size.y + 2.0f * pad}, pad,
             glm::vec4(0.0f, 0.0f, 0.0f, 0.45f), glm::vec4(0.0f, 0.0f, 0.0f, 0.45f));
    // Opaque white is the same premultiplied or not, so it is passed as it is.
    atlas_->addText(batch_, block, blockAt(glm::round(topLeft)), glm::vec4(1.0f));
}

}  // namespace skyhop
