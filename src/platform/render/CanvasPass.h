#pragma once

#include "platform/core/Screen.h"
#include "platform/render/DrawList.h"
#include "platform/render/GlyphAtlas.h"
#include "platform/render/OffscreenLayer.h"
#include "platform/render/OpaqueRectangle.h"
#include "platform/render/QuadBatch.h"
#include "platform/render/QuadShader.h"
#include "platform/render/TextureCache.h"
#include "platform/ui/Gui.h"
#include "platform/ui/Sprite.h"

#include <string>
#include <vector>

namespace skyhop {

class TextLabel;

// The screen layer over the world: UI elements placed by RectTransforms (images, labels,
// buttons that dip when pressed) in scene order, then the immediate-mode GUI, then an optional
// overlay line such as the frame rate. A canvas that fills more pixels than the screen has (a
// popup with its shade over the page) and stays the same from frame to frame is drawn once into
// a layer, and then only the layer is laid over the world; the world need not fill the pixels
// that layer covers with nothing showing through.
class CanvasPass {
public:
    CanvasPass(const QuadShader& shader, TextureCache& textures, GlyphAtlas& atlas);

    // Builds this frame's canvas, before the world is drawn; a still one is drawn into its layer
    // now when it is not there yet.
    void prepare(const DrawList& list, const std::vector<Gui::Element>& gui, const Screen& screen,
                 const std::string& overlay);
    // The layer that holds the whole of this frame's canvas when it is still; null when its quads
    // are drawn one by one.
    const OffscreenLayer* stillLayer() const;
    // The largest part of the screen this frame's still canvas covers with nothing showing
    // through, in the screen's pixels; empty when its quads are drawn one by one.
    PixelRect coveredArea() const { return still_ ? covered_ : PixelRect{}; }
    // This frame's canvas over the framebuffer in use.
    void draw(const Screen& screen);
    int quads() const { return static_cast<int>(batch_.quadCount()); }

private:
    void drawQuads(const Screen& screen);
    void drawIntoLayer(const Screen& screen);
    PixelRect coveredPartOfLayer(const Screen& screen) const;
    // Whether this frame's quads are last frame's, with no picture changed, and cost more to
    // fill than the layer they are kept in.
    bool repeatsLastFrame(const Screen& screen, bool picturesChanged) const;
    void addElement(const GameObject& object, const Screen& screen);
    void addLabel(const TextLabel& label, glm::vec4 rect, const glm::mat4& press, float uiScale, float dim);
    void addGuiButton(const Gui::Element& element, const Screen& screen);
    void addGuiLabel(const Gui::Element& element, const Screen& screen);
    void addGuiBox(const Gui::Element& element, const Screen& screen);
    void addOverlay(const std::string& text, const Screen& screen);
    // A rounded panel from the nine parts of the panel picture, shaded from bottom to top.
    void addPanel(glm::vec4 rect, float radius, glm::vec4 bottom, glm::vec4 top);
    // Text with a soft shadow under it when it is light; place maps block pixels to the screen.
    void addShadowedText(const TextBlock& block, const glm::mat4& place, glm::vec4 color, float shadowOffset);

    const QuadShader* shader_;
    TextureCache* textures_;
    GlyphAtlas* atlas_;
    SpriteRef panel_;
    QuadBatch batch_;
    QuadBatch lastFrame_;
    OffscreenLayer layer_;
    PixelRect covered_;
    bool layerHoldsLastFrame_ = false;
    bool still_ = false;
    int textureUploadsSeen_ = 0;
};

}  // namespace skyhop
