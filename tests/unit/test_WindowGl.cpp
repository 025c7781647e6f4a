#include "app/ScenarioRunner.h"
#include "app/ScenarioSession.h"
#include "app/WindowedGame.h"
#include "platform/audio/SoundBank.h"
#include "platform/engine/Engine.h"
#include "platform/render/FramePacer.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/RenderScale.h"
#include "platform/render/Window.h"
#include "platform/store/DataFolder.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/RichText.h"
#include "state/Static.h"

#include "TempFolder.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

using namespace skyhop;

namespace {

// A real window on the display, and a data folder of its own for each test.
class WindowGl : public ::testing::Test {
protected:
    void SetUp() override {
        if (!Window::displayAvailable()) GTEST_SKIP() << "no display; run the window tests under xvfb-run";
        // The game's sound device is not under test; SDL's silent driver keeps it away from the card.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        std::string pattern = (std::filesystem::temp_directory_path() / "skyhop-window-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        options.dataDir = folder;
        options.mute = true;
    }
    void TearDown() override {
        if (!folder.empty()) std::filesystem::remove_all(folder);
    }

    // Pumps the window's events until the drawable has the size, or gives up after a while.
    static bool waitForSize(Window& window, glm::ivec2 size, bool& resized) {
        for (int attempt = 0; attempt < 200 && window.drawableSize() != size; ++attempt) {
            resized |= window.pollEvents({}).resized;
            SDL_Delay(5);
        }
        resized |= window.pollEvents({}).resized;
        return window.drawableSize() == size;
    }

    static void push(Uint32 type, Uint8 windowEvent = 0) {
        SDL_Event event{};
        event.type = type;
        event.window.event = windowEvent;
        ASSERT_EQ(SDL_PushEvent(&event), 1);
    }

    std::filesystem::path folder;
    LaunchOptions options;
};

}  // namespace

TEST_F(WindowGl, ScreenAndViewportFollowTheDrawableWhenResized) {
    Window window(Window::Settings{});
    GlRenderer renderer;
    Engine engine{{}};
    EXPECT_EQ(window.screen().width, window.drawableSize().x);
    window.setSize(400, 720);
    bool resized = false;
    ASSERT_TRUE(waitForSize(window, {400, 720}, resized));
    EXPECT_TRUE(resized);
    engine.screen() = window.screen();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    renderer.draw(engine);
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 400);
    EXPECT_EQ(viewport[3], 720);
    EXPECT_FLOAT_EQ(engine.screen().uiScale(), std::min(400.0f / 1080.0f, 720.0f / 1920.0f));
}

TEST_F(WindowGl, AHugeWindowIsHeldToTheLargestSide) {
    Window::Settings settings;
    settings.width = 16384;
    settings.height = 16384;
    settings.hidden = true;
    settings.multisamples = 0;
    Window window(settings);
    const glm::ivec2 largest{Window::largestSide};
    EXPECT_TRUE(glm::all(glm::lessThanEqual(window.drawableSize(), largest)));
    window.setSize(32767, 32767);
    bool resized = false;
    waitForSize(window, largest, resized);
    EXPECT_TRUE(glm::all(glm::lessThanEqual(window.drawableSize(), largest)));
}

// Multisampling is asked for, and kept where the GL draws in hardware; a software rasteriser
// spends more on it than on the rest of the frame, so its window goes without.
TEST_F(WindowGl, MultisamplingIsKeptOnlyWhereTheGlDrawsInHardware) {
    Window window(Window::Settings{});
    ASSERT_EQ(Window::Settings{}.multisamples, 4);
    GLint samples = -1;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glGetIntegerv(GL_SAMPLES, &samples);
    EXPECT_EQ(samples, window.multisamples());
    if (RenderScale::isSoftware(reinterpret_cast<const char*>(glGetString(GL_RENDERER)))) {
        EXPECT_EQ(samples, 0);
    }
}

// The software rasteriser's threads are the game's choice on a machine of many cores, unless
// the player made one.
TEST_F(WindowGl, TheSoftwareRasterisersThreadsAreLimitedUnlessThePlayerChoseHowMany) {
    const char* before = std::getenv("LP_NUM_THREADS");
    const std::string kept = before ? before : "";
    const bool manyCores = std::thread::hardware_concurrency() > static_cast<unsigned>(Window::softwareRasteriserThreads);
    unsetenv("LP_NUM_THREADS");
    { Window window(Window::Settings{}); }
    const char* chosen = std::getenv("LP_NUM_THREADS");
    if (manyCores) {
        ASSERT_NE(chosen, nullptr);
        EXPECT_EQ(std::string(chosen), std::to_string(Window::softwareRasteriserThreads));
    } else {
        EXPECT_EQ(chosen, nullptr) << "a machine of few cores keeps the driver's own choice";
    }
    setenv("LP_NUM_THREADS", "3", 1);
    { Window window(Window::Settings{}); }
    EXPECT_STREQ(std::getenv("LP_NUM_THREADS"), "3");
    if (before)
        setenv("LP_NUM_THREADS", kept.c_str(), 1);
    else
        unsetenv("LP_NUM_THREADS");
}

TEST_F(WindowGl, FocusLossOpensThePausePanelOfALevelAndSavesTheStore) {
    WindowedGame game(options);
    // The window's own focus events of its first frames come first.
    for (int frame = 0; frame < 10; ++frame) ASSERT_TRUE(game.step());
    game.engine().scenes().load(2);
    for (int frame = 0; frame < 2; ++frame) ASSERT_TRUE(game.step());
    ASSERT_FLOAT_EQ(game.engine().time().timeScale, 1.0f);
    const auto panelShown = [&] {
        const auto& elements = game.engine().guiElements();
        return std::any_of(elements.begin(), elements.end(),
                           [](const Gui::Element& element) { return RichText::plain(element.text) == "Play"; });
    };
    EXPECT_FALSE(panelShown());
    game.engine().prefs().setFloat("playerTotalCoins", 26.0f);
    const std::filesystem::path file = folder / PreferenceStore::fileName;
    const std::filesystem::path wal = file.string() + "-wal";
    ASSERT_GT(std::filesystem::file_size(wal), 0u) << "the write waits in the log";
    push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST);
    ASSERT_TRUE(game.step());
    EXPECT_FLOAT_EQ(game.engine().time().timeScale, 0.0f);
    EXPECT_TRUE(panelShown());
    // In the background the game may be killed at any moment: the main file alone holds the write.
    EXPECT_EQ(std::filesystem::file_size(wal), 0u);
    const TempFolder copy;
    std::filesystem::copy_file(file, copy.path() / PreferenceStore::fileName);
    Log log;
    log.setEcho(false);
    EXPECT_EQ(PreferenceStore(DataFolder(copy.path()), log).getFloat("playerTotalCoins", 0.0f), 26.0f);
    // Back in the window, the player resumes from the panel.
    push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED);
    ASSERT_TRUE(game.step());
    EXPECT_FLOAT_EQ(game.engine().time().timeScale, 0.0f);
    EXPECT_TRUE(panelShown());
    push(SDL_QUIT);
    EXPECT_EQ(game.run(), 0);
}

TEST_F(WindowGl, TheSoundsAreMadeWhileTheWindowPlays) {
    WindowedGame game(options);
    const SoundBank& sounds = SoundBank::shared();
    // The deadline only keeps a window that never makes them from hanging the test.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (const AudioClipRef& clip : {sounds.bounce, sounds.gem, sounds.win, sounds.lose, sounds.music}) {
        SCOPED_TRACE(clip->name());
        while (!clip->ready() && std::chrono::steady_clock::now() < deadline) ASSERT_TRUE(game.step());
        EXPECT_TRUE(clip->ready());
    }
    push(SDL_QUIT);
    EXPECT_EQ(game.run(), 0);
}

TEST_F(WindowGl, RecordedSessionIsWrittenWhenTheWindowCloses) {
    options.recordFile = folder / "session.scn";
    WindowedGame game(options);
    push(SDL_QUIT);
    EXPECT_EQ(game.run(), 0);
    std::ifstream file(*options.recordFile);
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_NE(text.str().find("seed "), std::string::npos);
    EXPECT_NE(text.str().find("screen 540 960"), std::string::npos);
}

// A session that could not be written at quit would be lost: the place is checked first.
TEST_F(WindowGl, ARecordFileThatCannotBeWrittenIsRefusedBeforePlay) {
    for (const std::filesystem::path& file : {folder / "no-such-folder" / "session.scn", folder}) {
        options.recordFile = file;
        ::testing::internal::CaptureStderr();
        const int status = playInWindow(options);
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, 2);
        EXPECT_NE(said.find("cannot write " + file.string()), std::string::npos) << said;
        EXPECT_FALSE(std::filesystem::exists(folder / "prefs.sqlite3")) << "the game was played";
    }
}

TEST(WindowedGame, WithoutADisplayItSaysHowToPlayAndExitsWithTwo) {
    const char* display = std::getenv("DISPLAY");
    const std::string saved = display ? display : "";
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const std::string savedWayland = wayland ? wayland : "";
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    ::testing::internal::CaptureStderr();
    const int status = playInWindow(LaunchOptions{});
    const std::string said = ::testing::internal::GetCapturedStderr();
    if (display) setenv("DISPLAY", saved.c_str(), 1);
    if (wayland) setenv("WAYLAND_DISPLAY", savedWayland.c_str(), 1);
    EXPECT_EQ(status, 2);
    EXPECT_NE(said.find("xvfb-run"), std::string::npos);
    EXPECT_NE(said.find("skyhop autoplay"), std::string::npos);
}

// The session's frames all last one slot of 1/60 s, however busy the machine is, so the key
// presses reach the game at the same moments of its play on every run.
TEST_F(WindowGl, ARecordedSessionReplaysHeadlessToTheSameEndState) {
    options.recordFile = folder / "session.scn";
    auto now = std::make_shared<FramePacer::Clock::time_point>();
    WindowedGame game(options, std::make_unique<FramePacer>([now] { return *now; },
                                                            [now](FramePacer::Clock::time_point until) { *now = until; }));
    const auto press = [](SDL_Keycode key) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = key;
        ASSERT_EQ(SDL_PushEvent(&event), 1);
    };
    // The tutorial course's first halt holds the ball until the continue button, low in the
    // middle of the window, is clicked.
    const auto clickContinue = [](Uint32 type) {
        SDL_Event event{};
        event.type = type;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = 270;
        event.button.y = 862;
        ASSERT_EQ(SDL_PushEvent(&event), 1);
    };
    // Escape closes the calendar that opened by itself at the first launch; then from the home
    // screen Enter opens the level select, and Enter there the tutorial course, which starts at
    // frame 41.
    for (int frame = 0; frame < 341; ++frame) {
        if (frame == 10) press(SDLK_ESCAPE);
        if (frame == 20 || frame == 40) press(SDLK_RETURN);
        if (frame == 191) clickContinue(SDL_MOUSEBUTTONDOWN);
        if (frame == 193) clickContinue(SDL_MOUSEBUTTONUP);
        if (frame == 211 || frame == 271) press(SDLK_RIGHT);
        ASSERT_TRUE(game.step());
    }
    ASSERT_EQ(game.engine().scenes().activeSceneNumber(), 1);
    const glm::vec3 ball = game.engine().scene().findWithTag("Player")->transform().position();
    const int steps = Static::currentSteps;
    ASSERT_GE(steps, 2) << "the key presses moved the ball on";
    push(SDL_QUIT);
    EXPECT_EQ(game.run(), 0);

    ScenarioTally tally;
    const CompiledScenario replay = CompiledScenario::compile(*options.recordFile);
    ScenarioSession session(*options.recordFile, std::nullopt, tally);
    replay.play(session);
    EXPECT_EQ(tally.failed, 0);
    EXPECT_EQ(Static::currentSteps, steps);
    EXPECT_EQ(session.engine().scene().findWithTag("Player")->transform().position(), ball);
}
