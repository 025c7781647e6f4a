#pragma once

#include "platform/render/Lighting.h"
#include "platform/render/OffscreenLayer.h"
#include "platform/render/RenderView.h"
#include "platform/render/ScreenTriangle.h"
#include "platform/render/ShaderProgram.h"
#include "platform/render/TextureCache.h"
#include "platform/ui/Sprite.h"

namespace skyhop {

class SkyDome;

// Paints the sky behind everything: one screen-filling triangle whose colour comes from the
// view direction, so the sky has no seams and costs no geometry. Its soft gradients and clouds
// are worked out for one texel in every few pixels each way and stretched over what the solid
// meshes leave uncovered: the sky was most of the cost of a frame drawn in software.
class SkyPass {
public:
    // Screen pixels, each way, per texel of the sky worked out.
    static constexpr int pixelsPerTexel = 4;

    explicit SkyPass(TextureCache& textures);

    // Works the sky out for this view, before anything else is drawn.
    void prepare(const SkyDome& sky, const Lighting& lighting, const RenderView& view);
    // Fills the pixels the solid meshes left empty.
    void drawBehind() const { layer_.drawBehind(); }

private:
    TextureCache* textures_;
    OffscreenLayer layer_;
    ShaderProgram program_;
    ScreenTriangle triangle_;
    SpriteRef clouds_;
    GLint inverseViewProjection_, camera_, zenith_, horizon_, depth_, cloudColor_, toSun_, sunColor_, cloudCover_,
        rotation_;
};

}  // namespace skyhop
