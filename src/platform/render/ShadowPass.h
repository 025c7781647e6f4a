#pragma once

#include "platform/render/DrawList.h"
#include "platform/render/QuadBatch.h"
#include "platform/render/QuadShader.h"
#include "platform/render/RenderView.h"
#include "platform/render/TextureCache.h"
#include "platform/ui/Sprite.h"

namespace skyhop {

// Soft round shadows on the tile tops under the objects that cast them: smaller and fainter the
// higher the object is, and only on surfaces the mesh pass marked as taking shadows, so a ball
// over a gap casts none into the sky.
class ShadowPass {
public:
    ShadowPass(const QuadShader& shader, TextureCache& textures);

    void draw(const DrawList& list, const RenderView& view);
    int shadows() const { return static_cast<int>(batch_.quadCount()); }

private:
    void addShadow(const DrawList::MeshItem& item, const Lighting& lighting);

    const QuadShader* shader_;
    TextureCache* textures_;
    SpriteRef blob_;
    QuadBatch batch_;
};

}  // namespace skyhop
