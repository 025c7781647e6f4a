#pragma once

#include "platform/render/DrawList.h"
#include "platform/render/GlyphAtlas.h"
#include "platform/render/ParticleBurst.h"
#include "platform/render/QuadBatch.h"
#include "platform/render/QuadShader.h"
#include "platform/render/RenderView.h"
#include "platform/render/TextureCache.h"
#include "platform/ui/Sprite.h"

#include <vector>

namespace skyhop {

// The see-through things in the world, drawn after the meshes and farthest first: sprites,
// particle bursts and labels that stand in the scene rather than on the screen.
class EffectsPass {
public:
    // World size of one font unit of a label without a RectTransform, before its object's scale.
    static constexpr float worldUnitsPerFontUnit = 0.01f;

    EffectsPass(const QuadShader& shader, TextureCache& textures, GlyphAtlas& atlas);

    void draw(const DrawList& list, const RenderView& view);
    int quads() const { return static_cast<int>(batch_.quadCount()); }

private:
    struct Piece {
        float depth;
        int kind;
        size_t index;
    };

    void gather(const DrawList& list, const RenderView& view);
    void addSprite(const DrawList::SpriteItem& item, const RenderView& view);
    void addBurst(const ParticleBurst& burst, const RenderView& view);
    void addLabel(const DrawList::LabelItem& item, const RenderView& view);

    const QuadShader* shader_;
    TextureCache* textures_;
    GlyphAtlas* atlas_;
    SpriteRef star_;
    QuadBatch batch_;
    std::vector<Piece> pieces_;
    std::vector<ParticleBurst::Particle> particles_;
};

}  // namespace skyhop
