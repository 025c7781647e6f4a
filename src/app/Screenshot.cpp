#include "app/Screenshot.h"

#include "app/Startup.h"
#include "app/WindowedGame.h"
#include "platform/core/Engine.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Window.h"
#include "platform/store/PreferenceStore.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <iostream>
#include <string>

namespace skyhop {

namespace {

constexpr float frameSeconds = 1.0f / 60.0f;

void writePng(const std::filesystem::path& file, glm::ivec2 size, std::vector<std::uint8_t> rows) {
    // The frame is opaque; blending may have left alpha below 1 where the UI was drawn.
    for (size_t i = 3; i < rows.size(); i += 4) rows[i] = 255;
    if (!stbi_write_png(file.c_str(), size.x, size.y, 4, rows.data(), size.x * 4))
        throw std::runtime_error("cannot write " + file.string());
}

// The scene after it has run the given number of frames, drawn at the reference size.
int capture(const LaunchOptions& options, int scene, int frames, const std::filesystem::path& out) {
    Window::Settings settings;
    settings.width = static_cast<int>(Screen::referenceWidth) / 10;
    settings.height = static_cast<int>(Screen::referenceHeight) / 10;
    settings.hidden = true;
    settings.multisamples = 0;
    Window window(settings);
    GlRenderer renderer;
    const Screen screen;
    RenderTarget target(screen.width, screen.height);
    // The store keeps this log for its warnings, so it is made first and outlives the engine.
    Log storeLog;
    Engine engine(Engine::Backends{nullptr, nullptr, openPreferenceStore(options, storeLog)});
    registerScenes(engine);
    if (!engine.scenes().hasBuilder(scene)) {
        std::cerr << "skyhop: there is no scene " << scene << '\n';
        return 2;
    }
    engine.scenes().load(scene);
    engine.frame(frameSeconds);
    for (int frame = 0; frame < frames; ++frame) engine.frame(frameSeconds);
    target.bind();
    renderer.draw(engine);
    writePng(out, target.size(), target.readPixels());
    return 0;
}

}  // namespace

int takeScreenshot(const LaunchOptions& options, int scene, int frames, const std::filesystem::path& out) {
    if (!Window::displayAvailable()) {
        std::cerr << noDisplayMessage << '\n';
        return 2;
    }
    try {
        return capture(options, scene, frames, out);
    } catch (const NoDisplayError&) {
        std::cerr << noDisplayMessage << '\n';
        return 2;
    } catch (const StoreError&) {
        throw;
    } catch (const std::runtime_error& error) {
        std::cerr << "skyhop: " << error.what() << '\n';
        return 1;
    }
}

}  // namespace skyhop
