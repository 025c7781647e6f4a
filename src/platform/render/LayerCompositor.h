#pragma once

#include "platform/render/ScreenTriangle.h"
#include "platform/render/ShaderProgram.h"

namespace skyhop {

class OffscreenLayer;

// Lays two layers over the framebuffer in use in one pass: one stretched over all of it (the
// world drawn at fewer pixels) and, blended over that, one of premultiplied colours at the
// framebuffer's own size (the UI kept still). Where filling pixels is the cost of a frame,
// filling the screen once rather than twice is what this saves.
class LayerCompositor {
public:
    LayerCompositor();

    void draw(const OffscreenLayer& below, const OffscreenLayer& above) const;

private:
    ShaderProgram program_;
    ScreenTriangle triangle_;
};

}  // namespace skyhop
