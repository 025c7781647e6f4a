#pragma once

#include "platform/render/Renderer.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>

namespace skyhop {

class Camera;
class CanvasPass;
class EffectsPass;
class GlyphAtlas;
class LayerCompositor;
class MeshCache;
class MeshPass;
class OffscreenLayer;
class QuadShader;
class RenderScale;
class ShadowPass;
class SkyPass;
class TextureCache;
struct DrawList;
struct RenderView;

// The OpenGL renderer: sky, lit meshes, blob shadows, see-through meshes, sprites and effects,
// then the UI canvas and the immediate-mode GUI. It draws into whatever framebuffer is bound,
// sized by the engine's screen; the world may be drawn at fewer pixels and stretched over it
// (RenderScale), the UI never is. Needs a current OpenGL 3.3 context for its whole life.
class GlRenderer : public Renderer {
public:
    // What the last frame drew.
    struct Stats {
        int meshInstances = 0;
        int meshDrawCalls = 0;
        long meshTriangles = 0;
        int shadows = 0;
        int effectQuads = 0;
        int canvasQuads = 0;
        // The world's pixels left unshaded under a still canvas that hides them.
        long hiddenWorldPixels = 0;
        glm::ivec2 worldPixels{0};
    };

    GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;
    ~GlRenderer() override;

    void draw(RenderSource& source) override;
    // Where in the framebuffer the screen's bottom left corner lies (a full-screen game beside bars).
    void setOrigin(glm::ivec2 origin) { origin_ = origin; }

    // A line drawn in the top left corner over everything, such as the frame rate; empty for none.
    void setOverlay(std::string text) { overlay_ = std::move(text); }
    const Stats& stats() const { return stats_; }
    // The world keeps the most pixels it may have, however long frames take (see RenderScale).
    void holdWorldScale();
    // How many pictures have been sent to the GPU since the renderer was made.
    int textureUploads() const;

private:
    // Whether the canvas was laid over the world with it.
    bool drawScene(const Camera& camera, glm::ivec2 screen);
    void drawWorld(const RenderView& view);
    void keepWorldOffCoveredPixels(glm::ivec2 pixels, glm::ivec2 screen, glm::ivec2 origin);
    void pruneCaches();

    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<MeshCache> meshes_;
    std::unique_ptr<GlyphAtlas> atlas_;
    std::unique_ptr<QuadShader> quadShader_;
    std::unique_ptr<SkyPass> sky_;
    std::unique_ptr<MeshPass> meshPass_;
    std::unique_ptr<ShadowPass> shadows_;
    std::unique_ptr<EffectsPass> effects_;
    std::unique_ptr<CanvasPass> canvas_;
    std::unique_ptr<DrawList> list_;
    std::unique_ptr<RenderScale> scale_;
    std::unique_ptr<OffscreenLayer> world_;
    std::unique_ptr<LayerCompositor> compositor_;
    std::string overlay_;
    glm::ivec2 origin_{0};
    Stats stats_;
    long frames_ = 0;
};

}  // namespace skyhop
