/*
 * Draws the world's see-through pieces (sprites, particle bursts and labels) in one blended batch.
 * gather() records a depth, a kind and an index for each piece, the pieces are sorted far to near,
 * and each is then turned into quads in that order. The indices point into the DrawList, so it
 * must stay unchanged during draw(). Depth is tested but not written, so sorting alone settles the
 * order among the pieces.
 */
#include "platform/render/EffectsPass.h"

#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Textures.h"
#include "platform/ui/TextLabel.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace skyhop {

namespace {

enum Kind { SpriteKind, BurstKind, LabelKind };

// Spin turns the two view axes within the screen plane: at a quarter turn, right becomes the
// view's up and up becomes the view's left. The corners run from bottom left to bottom right, top
// right and top left.
QuadBatch::Corners facingCorners(glm::vec3 centre, glm::vec2 half, float spin, const RenderView& view) {
    const float c = std::cos(spin), s = std::sin(spin);
    const glm::vec3 right = (c * view.right + s * view.up) * half.x;
    const glm::vec3 up = (c * view.up - s * view.right) * half.y;
    return {centre - right - up, centre + right - up, centre + right + up, centre - right + up};
}

// Glyphs are drawn at about the size they cover on screen, in steps so few sizes are rasterised.
int labelPixelSize(float worldHeight, float depth, const RenderView& view) {
    // Rounded up to a multiple of 4: 33 pixels give ceil(8.25) * 4 = 36. The result stays between
    // 8 and 160.
    const float pixels = worldHeight * view.pixelsPerUnit(depth);
    return std::clamp(static_cast<int>(std::ceil(pixels / 4.0f)) * 4, 8, 160);
}

}  // namespace

EffectsPass::EffectsPass(const QuadShader& shader, TextureCache& textures, GlyphAtlas& atlas)
    : shader_(&shader), textures_(&textures), atlas_(&atlas), star_(Textures::star()) {}

void EffectsPass::draw(const DrawList& list, const RenderView& view) {
    batch_.clear();
    gather(list, view);
    // Blending mixes a piece with what is already drawn, so farther ones must come first.
    std::sort(pieces_.begin(), pieces_.end(), [](const Piece& a, const Piece& b) { return a.depth > b.depth; });
    for (const Piece& piece : pieces_) {
        if (piece.kind == SpriteKind) addSprite(list.sprites[piece.index], view);
        if (piece.kind == BurstKind) addBurst(*list.bursts[piece.index], view);
        if (piece.kind == LabelKind) addLabel(list.worldLabels[piece.index], view);
    }
    if (batch_.empty()) return;
    // Done once the labels have been added and before the draw that samples their glyphs.
    atlas_->upload();
    shader_->use(view.viewProjection, view.eye, {list.lighting.fogStart, list.lighting.fogEnd});
    glEnable(GL_DEPTH_TEST);
    // Pieces are hidden by nearer solid things but do not hide one another. Writing is turned on
    // again after the draw, because a depth clear also obeys this mask.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    batch_.draw();
    glDepthMask(GL_TRUE);
}

void EffectsPass::gather(const DrawList& list, const RenderView& view) {
    pieces_.clear();
    // Column 3 of a model matrix is its position. A burst counts as one piece at its own position,
    // so its particles are not sorted individually.
    for (size_t i = 0; i < list.sprites.size(); ++i)
        pieces_.push_back({view.depthOf(glm::vec3(list.sprites[i].model[3])), SpriteKind, i});
    for (size_t i = 0; i < list.bursts.size(); ++i)
        pieces_.push_back({view.depthOf(list.bursts[i]->transform().position()), BurstKind, i});
    for (size_t i = 0; i < list.worldLabels.size(); ++i)
        pieces_.push_back({view.depthOf(glm::vec3(list.worldLabels[i].model[3])), LabelKind, i});
}

void EffectsPass::addSprite(const DrawList::SpriteItem& item, const RenderView& view) {
    const SpriteRenderer& sprite = *item.sprite;
    const glm::vec2 half = sprite.size * 0.5f;
    glm::vec4 color = premultiplied(sprite.color);
    // With premultiplied blending, alpha 0 leaves the background whole and adds the sprite's
    // colour as light.
    if (sprite.additive) color.a = 0.0f;
    const GLuint texture = textures_->get(sprite.sprite);
    if (sprite.facesCamera) {
        // The lengths of the first two columns are the x and y scales, so a camera-facing sprite
        // keeps its size but drops its object's rotation.
        const glm::vec2 scale{glm::length(glm::vec3(item.model[0])), glm::length(glm::vec3(item.model[1]))};
        batch_.add(texture, facingCorners(glm::vec3(item.model[3]), half * scale, 0.0f, view), glm::vec2(0.0f),
                   glm::vec2(1.0f), color);
        return;
    }
    const auto at = [&](float x, float y) { return glm::vec3(item.model * glm::vec4(x, y, 0.0f, 1.0f)); };
    batch_.add(texture, {at(-half.x, -half.y), at(half.x, -half.y), at(half.x, half.y), at(-half.x, half.y)},
               glm::vec2(0.0f), glm::vec2(1.0f), color);
}

void EffectsPass::addBurst(const ParticleBurst& burst, const RenderView& view) {
    particles_.clear();
    burst.particles(particles_);
    const GLuint texture = textures_->get(burst.sprite ? burst.sprite : star_);
    for (const ParticleBurst::Particle& particle : particles_) {
        // Mostly covering, partly glowing: sparkles stay visible against a bright sky.
        glm::vec4 color = premultiplied(particle.color);
        // An opaque particle thus lets 30 percent of the background through under its full colour.
        color.a *= 0.7f;
        batch_.add(texture, facingCorners(particle.position, glm::vec2(particle.size * 0.5f), particle.spin, view),
                   glm::vec2(0.0f), glm::vec2(1.0f), color);
    }
}

void EffectsPass::addLabel(const DrawList::LabelItem& item, const RenderView& view) {
    const TextLabel& label = *item.label;
    const float unit = worldUnitsPerFontUnit * glm::length(glm::vec3(item.model[1]));
    const float worldHeight = static_cast<float>(label.fontSize) * unit;
    const int pixelSize = labelPixelSize(worldHeight, view.depthOf(glm::vec3(item.model[3])), view);
    const TextBlock& block = atlas_->layout().layout(label.text, pixelSize, FontStyle::Bold, label.align);
    // The model matrix applies the y scale again, so it is divided out here. For a world height of
    // 1, 40 pixels and a y scale of 2 this gives 0.0125, which the matrix turns into 0.025 per
    // pixel, or 1 unit for 40 pixels. The raster size therefore changes sharpness, not the label's
    // size.
    const float perPixel = worldHeight / static_cast<float>(pixelSize) / glm::length(glm::vec3(item.model[1]));
    // Centred on the object, reading along its x axis with y up.
    const glm::mat4 place = item.model * glm::scale(glm::mat4(1.0f), glm::vec3(perPixel, -perPixel, 1.0f)) *
                            glm::translate(glm::mat4(1.0f), glm::vec3(-block.size * 0.5f, 0.0f));
    atlas_->addText(batch_, block, place, premultiplied(label.color));
}

}  // namespace skyhop
