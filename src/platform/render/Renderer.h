#pragma once

#include "platform/ui/Gui.h"

#include <vector>

namespace skyhop {

class Scene;
struct Screen;

// What a renderer draws after a frame: the active scene, what the frame's GUI pass drew, and the
// screen to draw it on (the engine is one).
class RenderSource {
public:
    virtual Scene& sceneToDraw() = 0;
    virtual const std::vector<Gui::Element>& guiElements() const = 0;
    virtual const Screen& screenToDraw() = 0;

protected:
    ~RenderSource() = default;
};

// Draws the active scene after each frame: the world through the main camera, then the UI. The
// windowed game uses the GL renderer; headless runs use the null renderer.
class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void draw(RenderSource& source) = 0;
};

}  // namespace skyhop
