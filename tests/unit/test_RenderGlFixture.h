#pragma once

#include "platform/engine/Engine.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Window.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace skyhop::testing {

// Drawing tests: a hidden window gives the OpenGL context, frames go into an offscreen target
// at the reference size and are read back. Without a display the tests are skipped; run them
// under `xvfb-run -a -s "-screen 0 1280x2048x24"`.
class GlTest : public ::testing::Test {
protected:
    static constexpr float frame = 1.0f / 60.0f;

    struct Pixels {
        glm::ivec2 size;
        std::vector<std::uint8_t> rgba;  // top row first

        // At screen coordinates: origin bottom left, as the engine's screen has it.
        glm::ivec3 at(glm::vec2 screen) const {
            const int x = std::clamp(static_cast<int>(screen.x), 0, size.x - 1);
            const int y = std::clamp(size.y - 1 - static_cast<int>(screen.y), 0, size.y - 1);
            const auto* p = &rgba[static_cast<size_t>((y * size.x + x) * 4)];
            return {p[0], p[1], p[2]};
        }
        // How many pixels of a screen rectangle (origin bottom left) pass the test.
        int count(glm::vec4 rect, const std::function<bool(glm::ivec3)>& test) const {
            int found = 0;
            for (int y = static_cast<int>(rect.y); y < static_cast<int>(rect.y + rect.w); ++y)
                for (int x = static_cast<int>(rect.x); x < static_cast<int>(rect.x + rect.z); ++x)
                    found += test(at({static_cast<float>(x), static_cast<float>(y)}));
            return found;
        }
    };

    static void SetUpTestSuite() {
        if (!Window::displayAvailable()) return;
        Window::Settings settings;
        settings.width = 108;
        settings.height = 192;
        settings.hidden = true;
        settings.multisamples = 0;
        try {
            window_ = std::make_unique<Window>(settings);
        } catch (const NoDisplayError&) {
            return;
        }
        renderer_ = std::make_unique<GlRenderer>();
        target_ = std::make_unique<RenderTarget>(1080, 1920, 0);
    }
    static void TearDownTestSuite() {
        target_.reset();
        renderer_.reset();
        window_.reset();
    }
    void SetUp() override {
        if (!window_) GTEST_SKIP() << "no display; run the drawing tests under xvfb-run";
        engine_ = std::make_unique<Engine>(Engine::Backends{});
    }

    Engine& engine() { return *engine_; }
    GlRenderer& renderer() { return *renderer_; }

    // Builds a scene and runs its first frame.
    void load(const std::function<void(Scene&)>& build) {
        engine().scenes().registerBuilder(1, [build](Scene& scene, const SceneRequest&) { build(scene); });
        engine().scenes().load(1);
        engine().frame(frame);
    }
    void runFrames(int count) {
        for (int i = 0; i < count; ++i) engine().frame(frame);
    }
    Pixels draw() {
        target_->bind();
        renderer().draw(engine());
        return {target_->size(), target_->readPixels()};
    }

private:
    static inline std::unique_ptr<Window> window_;
    static inline std::unique_ptr<GlRenderer> renderer_;
    static inline std::unique_ptr<RenderTarget> target_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace skyhop::testing
