#pragma once

#include "platform/render/GlObjects.h"

namespace skyhop {

// One triangle that covers the whole viewport, its corners made by the vertex stage from
// gl_VertexID (Shaders::screenTriangle): a full-screen pass with no vertex data.
class ScreenTriangle {
public:
    ScreenTriangle();

    // With the program in use; faces are not culled and no stencil is tested.
    void draw() const;

private:
    GlName vertexArray_;
};

}  // namespace skyhop
