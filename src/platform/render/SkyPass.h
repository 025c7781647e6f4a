#pragma once

#include "platform/render/GlObjects.h"
#include "platform/render/Lighting.h"
#include "platform/render/RenderView.h"
#include "platform/render/ShaderProgram.h"
#include "platform/render/TextureCache.h"
#include "platform/ui/Sprite.h"

namespace skyhop {

class SkyDome;

// Paints the sky behind everything: one screen-filling triangle whose colour comes from the
// view direction, so the sky has no seams and costs no geometry.
class SkyPass {
public:
    explicit SkyPass(TextureCache& textures);

    void draw(const SkyDome& sky, const Lighting& lighting, const RenderView& view);

private:
    TextureCache* textures_;
    ShaderProgram program_;
    GlName emptyVertexArray_;
    SpriteRef clouds_;
    GLint inverseViewProjection_, camera_, zenith_, horizon_, depth_, cloudColor_, toSun_, sunColor_, cloudCover_,
        rotation_;
};

}  // namespace skyhop
