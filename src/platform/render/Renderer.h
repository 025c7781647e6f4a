#pragma once

namespace skyhop {

class Engine;

// Draws the engine's active scene after each frame: the world through the main camera, then the
// UI. The windowed game uses the GL renderer; headless runs use the null renderer.
class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void draw(Engine& engine) = 0;
};

}  // namespace skyhop
