/*
 * Draws one frame of a headless game, or the icon, and saves it as a PNG. takeScreenshot checks
 * for a display and a writable output, then capture opens a hidden window, prepares the game from
 * a scenario or a scene, runs the frames, draws into an off-screen target and reads the pixels
 * back. Both kinds of picture end in writePng, and the two public functions turn most failures
 * into exit statuses.
 */
#include "app/Screenshot.h"

#include "app/GameIcon.h"
#include "app/HeadlessGame.h"
#include "app/ScenarioRunner.h"
#include "app/ScenarioSession.h"
#include "app/StopSignal.h"
#include "app/WindowedGame.h"
#include "platform/core/AtomicFile.h"
#include "platform/engine/Engine.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Window.h"
#include "platform/store/StoreError.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <iostream>
#include <string>

namespace skyhop {

namespace {

void appendBytes(void* png, void* data, int size) {
    static_cast<std::string*>(png)->append(static_cast<const char*>(data), static_cast<size_t>(size));
}

// rows holds 4 bytes a pixel without padding, so a row of 1080 pixels is 4320 bytes. Encoding in
// memory first means that a failed encode writes nothing to the file.
void writePng(const std::filesystem::path& file, glm::ivec2 size, const std::vector<std::uint8_t>& rows) {
    std::string png;
    if (!stbi_write_png_to_func(appendBytes, &png, size.x, size.y, 4, rows.data(), size.x * 4))
        throw std::runtime_error("cannot encode the picture for " + file.string());
    AtomicFile::write(file, png);
}

// The frame drawn at the game's screen size.
int capture(const LaunchOptions& options, const ScreenshotRequest& request) {
    Window::Settings settings;
    // The window supplies the GL context; the picture goes into a RenderTarget of the full size,
    // so a tenth is enough here.
    settings.width = static_cast<int>(Screen::referenceWidth) / 10;
    settings.height = static_cast<int>(Screen::referenceHeight) / 10;
    settings.hidden = true;
    settings.multisamples = 0;
    Window window(settings);
    GlRenderer renderer;
    const Screen requested{request.width, request.height};
    ScenarioTally tally;
    std::optional<ScenarioSession> session;
    if (request.scenario) {
        // Compiled whole before the session exists, so a parse error ends the call before a game
        // is started.
        const CompiledScenario scenario = CompiledScenario::compile(*request.scenario);
        session.emplace(*request.scenario, options.dataDir, tally);
        // Set before play, so a screen command in the scenario can replace it.
        session->engine().screen() = requested;
        scenario.play(*session);
    }
    std::optional<HeadlessGame> sceneGame;
    if (!session) {
        sceneGame.emplace(options.dataDir);
        sceneGame->engine().screen() = requested;
        try {
            sceneGame->load({request.scene, {}});
        } catch (const std::runtime_error& error) {
            // No such scene, or its content cannot be loaded: nothing to take a picture of.
            std::cerr << "skyhop: " << error.what() << '\n';
            // Returned here because takeScreenshot would turn a plain runtime_error into 1.
            return 2;
        }
    }
    HeadlessGame& game = session ? session->game() : *sceneGame;
    for (int frame = 0; frame < request.frames && !StopSignal::requested(); ++frame) game.runFrame();
    if (StopSignal::requested()) {
        game.engine().prefs().checkpoint();
        return StopSignal::exitStatus();
    }
    // Read back from the engine, not the request, since the scenario may have changed it.
    const Screen& screen = game.engine().screen();
    RenderTarget target(screen.width, screen.height);
    target.bind();
    renderer.draw(game.engine());
    std::vector<std::uint8_t> frame = target.readPixels();
    // The frame is opaque; blending may have left alpha below 1 where the UI was drawn.
    for (size_t i = 3; i < frame.size(); i += 4) frame[i] = 255;
    writePng(request.out, target.size(), frame);
    // The picture is written even when expectations failed; the status tells the difference.
    // Without a scenario the tally stays at zero.
    return tally.failed > 0 ? 1 : 0;
}

}  // namespace

int writeIcon(int size, const std::filesystem::path& out) {
    try {
        writePng(out, {size, size}, GameIcon::paint(size));
        // invalid_argument is a logic_error, not a runtime_error, so a rejected size and a failed
        // write reach separate handlers.
        return 0;
    } catch (const std::invalid_argument& error) {
        std::cerr << "skyhop: " << error.what() << '\n';
        return 2;
    } catch (const std::runtime_error& error) {
        std::cerr << "skyhop: " << error.what() << '\n';
        return 1;
    }
}

int takeScreenshot(const LaunchOptions& options, const ScreenshotRequest& request) {
    if (!Window::displayAvailable()) {
        std::cerr << noDisplayMessage << '\n';
        return 2;
    }
    // Handlers are tried in order: runtime_error is a base of filesystem_error and ScenarioError,
    // so it has to stay last or it would swallow them.
    try {
        // Told before any frame is played, not after.
        AtomicFile::checkWritable(request.out);
        return capture(options, request);
    } catch (const NoDisplayError&) {
        std::cerr << noDisplayMessage << '\n';
        return 2;
    } catch (const StoreError&) {
        throw;
    } catch (const std::filesystem::filesystem_error&) {
        // A path that cannot be used is told by main, as in every command.
        throw;
    } catch (const ScenarioError& error) {
        std::cerr << error.what() << '\n';
        return 2;
    } catch (const std::runtime_error& error) {
        std::cerr << "skyhop: " << error.what() << '\n';
        return 1;
    }
}

}  // namespace skyhop
