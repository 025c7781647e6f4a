#include "platform/render/GlRenderer.h"

#include "platform/core/Scene.h"
#include "platform/physics/Camera.h"
#include "platform/render/CanvasPass.h"
#include "platform/render/DrawList.h"
#include "platform/render/EffectsPass.h"
#include "platform/render/GlyphAtlas.h"
#include "platform/render/LayerCompositor.h"
#include "platform/render/MeshCache.h"
#include "platform/render/MeshPass.h"
#include "platform/render/OffscreenLayer.h"
#include "platform/render/OpaqueRectangle.h"
#include "platform/render/QuadShader.h"
#include "platform/render/RenderScale.h"
#include "platform/render/RenderView.h"
#include "platform/render/ShadowPass.h"
#include "platform/render/SkyPass.h"
#include "platform/render/TextureCache.h"

#include <glm/gtc/matrix_transform.hpp>

#include <array>

namespace skyhop {

namespace {

// Caches let go of meshes and pictures the game dropped, every few seconds.
constexpr long pruneEveryFrames = 300;

// The screen's shape, whatever the pixels the world is drawn at.
RenderView viewThrough(const Camera& camera, glm::ivec2 screen, glm::ivec2 pixels) {
    RenderView view;
    view.pixels = pixels;
    view.setMatrices(camera.viewMatrix(),
                     camera.projectionMatrix(static_cast<float>(screen.x) / static_cast<float>(screen.y)));
    view.eye = camera.transform().position();
    view.right = camera.transform().right();
    view.up = camera.transform().up();
    view.forward = camera.transform().forward();
    view.verticalFov = glm::radians(camera.fieldOfView);
    return view;
}

// Where a sky fills every pixel the solid meshes leave, the colour needs no clearing first.
enum class Clear { All, DepthAndStencil };

void clearTo(glm::vec4 colour, Clear clear = Clear::All) {
    glDepthMask(GL_TRUE);
    glStencilMask(0xff);
    glClearColor(colour.r, colour.g, colour.b, colour.a);
    glClearStencil(0);
    glClear((clear == Clear::All ? GL_COLOR_BUFFER_BIT : 0) | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

// The world's pixels that lie wholly inside that part of the screen, less one on each side: a
// stretched world is filtered from its neighbours too.
PixelRect inWorldPixels(const PixelRect& onScreen, glm::ivec2 pixels, glm::ivec2 screen) {
    if (onScreen.empty()) return {};
    const auto first = [](int at, int world, int whole) { return (at * world + whole - 1) / whole + 1; };
    const auto end = [](int at, int world, int whole) { return at * world / whole - 1; };
    const int x0 = first(onScreen.x, pixels.x, screen.x);
    const int y0 = first(onScreen.y, pixels.y, screen.y);
    const int x1 = end(onScreen.x + onScreen.width, pixels.x, screen.x);
    const int y1 = end(onScreen.y + onScreen.height, pixels.y, screen.y);
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

GlRenderer::GlRenderer()
    : textures_(std::make_unique<TextureCache>()),
      meshes_(std::make_unique<MeshCache>()),
      atlas_(std::make_unique<GlyphAtlas>()),
      quadShader_(std::make_unique<QuadShader>()),
      sky_(std::make_unique<SkyPass>(*textures_)),
      meshPass_(std::make_unique<MeshPass>(*meshes_, *textures_)),
      shadows_(std::make_unique<ShadowPass>(*quadShader_, *textures_)),
      effects_(std::make_unique<EffectsPass>(*quadShader_, *textures_, *atlas_)),
      canvas_(std::make_unique<CanvasPass>(*quadShader_, *textures_, *atlas_)),
      list_(std::make_unique<DrawList>()),
      scale_(std::make_unique<RenderScale>(RenderScale::currentIsSoftware())),
      world_(std::make_unique<OffscreenLayer>(OffscreenLayer::Buffers::ColourDepthStencil,
                                              OffscreenLayer::Smoothing::ExceptAtHalfSize)),
      compositor_(std::make_unique<LayerCompositor>()) {}

GlRenderer::~GlRenderer() = default;

void GlRenderer::draw(RenderSource& source) {
    const Screen& screen = source.screenToDraw();
    glViewport(origin_.x, origin_.y, screen.width, screen.height);
    // The clear, like every pass, stays within the screen.
    glEnable(GL_SCISSOR_TEST);
    glScissor(origin_.x, origin_.y, screen.width, screen.height);
    list_->collect(source.sceneToDraw());
    stats_ = {};
    canvas_->prepare(*list_, source.guiElements(), screen, overlay_);
    bool canvasDrawn = false;
    if (const Camera* camera = Camera::main(source.sceneToDraw()))
        canvasDrawn = drawScene(*camera, {screen.width, screen.height});
    else
        clearTo({0.0f, 0.0f, 0.0f, 1.0f});
    if (!canvasDrawn) canvas_->draw(screen);
    stats_.canvasQuads = canvas_->quads();
    glDisable(GL_SCISSOR_TEST);
    if (++frames_ % pruneEveryFrames == 0) pruneCaches();
}

bool GlRenderer::drawScene(const Camera& camera, glm::ivec2 screen) {
    const glm::ivec2 pixels = scale_->worldPixels(screen, RenderScale::Clock::now());
    stats_.worldPixels = pixels;
    RenderView view = viewThrough(camera, screen, pixels);
    view.hazeLimit = list_->lighting.fogEnd;
    // Worked out in a small layer of its own before the world's pixels are touched, the sky lets
    // a software rasteriser fill those pixels in one go, from their clearing to the last effect.
    if (list_->sky) sky_->prepare(*list_->sky, list_->lighting, view);
    const Clear clear = list_->sky ? Clear::DepthAndStencil : Clear::All;
    if (pixels == screen) {
        clearTo(camera.clearColor, clear);
        keepWorldOffCoveredPixels(pixels, screen, origin_);
        drawWorld(view);
        return false;
    }
    world_->begin(pixels);
    clearTo(camera.clearColor, clear);
    keepWorldOffCoveredPixels(pixels, screen, glm::ivec2(0));
    drawWorld(view);
    world_->end();
    // A still canvas is laid over the world as the world is stretched, in one pass.
    if (const OffscreenLayer* canvas = canvas_->stillLayer()) {
        compositor_->draw(*world_, *canvas);
        return true;
    }
    world_->drawOver();
    return false;
}

// Under a still canvas that nothing shows through, such as a popup's panel, the world's depth is
// set nearest of all first: its meshes and sky fail the depth test there and are never shaded.
void GlRenderer::keepWorldOffCoveredPixels(glm::ivec2 pixels, glm::ivec2 screen, glm::ivec2 origin) {
    const PixelRect covered = inWorldPixels(canvas_->coveredArea(), pixels, screen);
    if (covered.empty()) return;
    stats_.hiddenWorldPixels = static_cast<long>(covered.width) * covered.height;
    std::array<GLint, 4> scissor{};
    glGetIntegerv(GL_SCISSOR_BOX, scissor.data());
    glScissor(origin.x + covered.x, origin.y + covered.y, covered.width, covered.height);
    const GLfloat nearest = 0.0f;
    glClearBufferfv(GL_DEPTH, 0, &nearest);
    glScissor(scissor[0], scissor[1], scissor[2], scissor[3]);
}

void GlRenderer::holdWorldScale() { scale_->hold(); }

int GlRenderer::textureUploads() const { return textures_->uploads(); }

void GlRenderer::drawWorld(const RenderView& view) {
    meshPass_->prepare(*list_, view);
    meshPass_->drawOpaque();
    if (list_->sky) sky_->drawBehind();
    shadows_->draw(*list_, view);
    meshPass_->drawTransparent();
    effects_->draw(*list_, view);
    stats_.meshInstances = meshPass_->instances();
    stats_.meshDrawCalls = meshPass_->drawCalls();
    stats_.meshTriangles = meshPass_->triangles();
    stats_.shadows = shadows_->shadows();
    stats_.effectQuads = effects_->quads();
}

void GlRenderer::pruneCaches() {
    textures_->prune();
    meshes_->prune();
}

}  // namespace skyhop
