#pragma once

#include "platform/render/Renderer.h"

namespace skyhop {

// The headless renderer: it draws nothing and touches no display or GPU, so scripts and bots
// run the same loop as the window does.
class NullRenderer : public Renderer {
public:
    void draw(RenderSource&) override { ++frames_; }
    long framesDrawn() const { return frames_; }

private:
    long frames_ = 0;
};

}  // namespace skyhop
