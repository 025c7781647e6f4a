/*
 * Drives a real WindowedGame frame by frame with synthetic SDL events and checks what the window,
 * the engine and the stored preferences report afterwards. The fixture points the launch options
 * at a temporary folder, so a second game or a separately opened PreferenceStore finds what an
 * earlier one saved. Tests queue an event, call steps so that frames can handle it, and then look
 * at the result. Each ends with pushQuit and run, which must return 0, and what should survive a
 * launch is read after that.
 */
#include "app/WindowedGame.h"
#include "platform/engine/Engine.h"
#include "platform/input/Gamepads.h"
#include "platform/render/Window.h"
#include "platform/store/DataFolder.h"
#include "platform/store/PreferenceStore.h"
#include "state/PreferenceKeys.h"
#include "state/SceneNumbers.h"

#include "TempFolder.h"

#include <gtest/gtest.h>
// After gtest: X11's headers define None, Bool and the like as macros.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <cstdlib>

using namespace skyhop;

namespace {

// The window as a desktop player meets it: full screen, its keys, its place kept between
// launches, and gamepads plugged in while it plays. Each test has a data folder of its own.
class WindowHabits : public ::testing::Test {
protected:
    void SetUp() override {
        // The skip returns from SetUp and gtest then leaves out the test body, so no game is
        // constructed without a display.
        if (!skyhop::Window::displayAvailable()) GTEST_SKIP() << "no display; run the window tests under xvfb-run";
        // The final 0 keeps a driver already set in the environment. This has to happen before the
        // test body constructs its game.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        options.dataDir = folder.path();
        options.mute = true;
    }

    // Queues a key press with no release after it. Only the keycode and modifiers are filled in;
    // the scancode stays zero, so handling must go by keycode.
    static void pushKey(SDL_Keycode code, Uint16 mod = KMOD_NONE) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = code;
        event.key.keysym.mod = mod;
        ASSERT_EQ(SDL_PushEvent(&event), 1);
    }
    static void pushQuit() {
        SDL_Event event{};
        event.type = SDL_QUIT;
        ASSERT_EQ(SDL_PushEvent(&event), 1);
    }
    // The assertion leaves only this helper: if a frame returns false, the test is marked failed
    // but its body carries on.
    static void steps(WindowedGame& game, int count) {
        for (int frame = 0; frame < count; ++frame) ASSERT_TRUE(game.step());
    }
    static SDL_Rect display() {
        SDL_Rect bounds{};
        SDL_GetDisplayBounds(0, &bounds);
        return bounds;
    }
    // The size the X server gives the window, which SDL may not know: with no window manager to
    // grant full screen, SDL reports the display's size for a window that kept its own.
    static glm::ivec2 serverSize(SDL_Window* window) {
        // SDL reads the version from this struct before filling in the rest, so it must be set
        // before the call below.
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return {0, 0};
        // Waits until the server has handled the requests sent so far, so the size read next is
        // current. False keeps queued events for SDL to read.
        XSync(info.info.x11.display, False);
        XWindowAttributes attributes{};
        XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes);
        return {attributes.width, attributes.height};
    }
    // Opens its own store on the folder instead of asking the game's, so the value is one that
    // reached the disk.
    int storedInt(const IntKey& key) {
        Log log;
        log.setEcho(false);
        return read(PreferenceStore(DataFolder(folder.path()), log), key);
    }

    // A fixture member outlives the games local to a test body, so the folder is still there while
    // they shut down.
    TempFolder folder;
    LaunchOptions options;
};

}  // namespace

TEST_F(WindowHabits, FullScreenFillsTheDisplayWithThePortraitGameCentredBetweenBars) {
    options.fullscreen = true;
    WindowedGame game(options);
    steps(game, 3);
    const SDL_Rect bounds = display();
    EXPECT_EQ(serverSize(game.window().handle()), glm::ivec2(bounds.w, bounds.h));
    const skyhop::Window::Area area = game.window().gameArea();
    const glm::ivec2 drawable = game.window().drawableSize();
    // The game keeps the reference's shape: never stretched over the display.
    EXPECT_NEAR(static_cast<float>(area.size.x) / static_cast<float>(area.size.y), 1080.0f / 1920.0f, 0.002f);
    EXPECT_TRUE(area.size.x == drawable.x || area.size.y == drawable.y) << "it fills the display one way";
    // Integer division puts an odd leftover pixel on the right or bottom: an area 607 wide on a
    // 1920 display starts at 656 and leaves 657 after it.
    EXPECT_EQ(area.origin, (drawable - area.size) / 2);
    EXPECT_EQ(game.engine().screen().width, area.size.x);
    EXPECT_EQ(game.engine().screen().height, area.size.y);
    pushQuit();
    EXPECT_EQ(game.run(), 0);
}

TEST_F(WindowHabits, F11AndAltEnterSwitchFullScreenAndTheChoiceIsKept) {
    WindowedGame game(options);
    steps(game, 3);
    ASSERT_FALSE(game.window().fullscreen());
    pushKey(SDLK_F11);
    steps(game, 2);
    EXPECT_TRUE(game.window().fullscreen());
    EXPECT_EQ(serverSize(game.window().handle()), glm::ivec2(display().w, display().h));
    // The key press updates the preference while the game runs, not just at quit.
    EXPECT_EQ(read(game.engine().prefs(), keys::fullScreen), 1);
    pushKey(SDLK_RETURN, KMOD_LALT);
    steps(game, 2);
    EXPECT_FALSE(game.window().fullscreen());
    EXPECT_EQ(game.engine().scenes().activeSceneNumber(), scenes::home) << "Alt+Enter is not the game's Enter";
    EXPECT_EQ(game.window().gameArea().size, game.window().drawableSize());
    // The settings screen asks through the same setting.
    write(game.engine().prefs(), keys::fullScreen, 1);
    steps(game, 1);
    EXPECT_TRUE(game.window().fullscreen());
    pushQuit();
    EXPECT_EQ(game.run(), 0);
    EXPECT_EQ(storedInt(keys::fullScreen), 1);
}

TEST_F(WindowHabits, TheWindowOpensWhereAndAsLargeAsItWasWhenTheGameQuit) {
    options.geometry = LaunchOptions::Geometry{400, 720};
    {
        WindowedGame game(options);
        steps(game, 2);
        SDL_SetWindowPosition(game.window().handle(), 30, 40);
        // The move is made through SDL, behind the game's back, so frames must pass for it to be
        // noticed before quitting.
        steps(game, 5);
        pushQuit();
        EXPECT_EQ(game.run(), 0);
    }
    EXPECT_EQ(storedInt(keys::windowWidth), 400);
    EXPECT_EQ(storedInt(keys::windowHeight), 720);
    // With no geometry requested, the size and place expected below have to come from the store.
    options.geometry.reset();
    WindowedGame again(options);
    steps(again, 2);
    const skyhop::Window::Placement placement = again.window().windowedPlacement();
    EXPECT_EQ(placement.size, glm::ivec2(400, 720));
    EXPECT_EQ(placement.position, glm::ivec2(30, 40));
    pushQuit();
    EXPECT_EQ(again.run(), 0);
}

TEST_F(WindowHabits, AStoredPlaceNoDisplayShowsOpensCentredInstead) {
    {
        // The block closes this store before the game opens the same folder.
        Log log;
        log.setEcho(false);
        PreferenceStore prefs(DataFolder(folder.path()), log);
        write(prefs, keys::windowX, -50000);
        write(prefs, keys::windowY, 90000);
        write(prefs, keys::windowWidth, 500);
        write(prefs, keys::windowHeight, 900);
    }
    WindowedGame game(options);
    steps(game, 2);
    const skyhop::Window::Placement placement = game.window().windowedPlacement();
    const SDL_Rect bounds = display();
    EXPECT_EQ(placement.size, glm::ivec2(500, 900));
    // An unusable position does not discard the stored size. On a 1920 wide display starting at 0,
    // x is (1920 - 500) / 2 = 710.
    EXPECT_EQ(placement.position.x, bounds.x + (bounds.w - 500) / 2);
    pushQuit();
    EXPECT_EQ(game.run(), 0);
}

TEST_F(WindowHabits, ClosingTheWindowSavesTheStoreAsSigtermDoes) {
    WindowedGame game(options);
    steps(game, 2);
    game.engine().prefs().setFloat("playerTotalCoins", 31.0f);
    pushQuit();
    EXPECT_EQ(game.run(), 0);
    // The write-ahead log has been moved into the file itself.
    EXPECT_EQ(std::filesystem::file_size(folder.path() / (std::string(PreferenceStore::fileName) + "-wal")), 0u);
}

TEST_F(WindowHabits, MinimisingPausesTheLevel) {
    WindowedGame game(options);
    steps(game, 10);
    game.engine().scenes().load(scenes::firstLevel + 1);
    steps(game, 2);
    // Time must be running first, or the zero below would prove nothing.
    ASSERT_FLOAT_EQ(game.engine().time().timeScale, 1.0f);
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_MINIMIZED;
    ASSERT_EQ(SDL_PushEvent(&event), 1);
    steps(game, 1);
    EXPECT_FLOAT_EQ(game.engine().time().timeScale, 0.0f);
    pushQuit();
    EXPECT_EQ(game.run(), 0);
}

TEST_F(WindowHabits, AGamepadPluggedInWhilePlayingWorksAtOnce) {
    WindowedGame game(options);
    steps(game, 5);
    ASSERT_EQ(game.gamepads().connected(), 0);
    SDL_VirtualJoystickDesc pad{};
    pad.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    pad.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    // Full axis and button counts let the controller button constants serve as the virtual
    // joystick's button indexes.
    pad.naxes = SDL_CONTROLLER_AXIS_MAX;
    pad.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    pad.name = "test pad";
    const int device = SDL_JoystickAttachVirtualEx(&pad);
    ASSERT_GE(device, 0) << SDL_GetError();
    steps(game, 2);
    EXPECT_EQ(game.gamepads().connected(), 1);
    SDL_Joystick* joystick = SDL_JoystickOpen(device);
    ASSERT_NE(joystick, nullptr);
    // B closes the calendar that opened by itself at the first launch, as Escape does.
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_B, 1);
    steps(game, 2);
    // Frames run between press and release so that both states are seen; the next press then
    // counts as a new one.
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_B, 0);
    steps(game, 2);
    ASSERT_EQ(game.engine().scenes().activeSceneNumber(), scenes::home);
    ASSERT_FALSE(game.engine().scene().find("calendarPopup")) << "closed, and so not found";
    // A on the home screen plays, as Enter does: the level select opens.
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 1);
    steps(game, 2);
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 0);
    steps(game, 2);
    EXPECT_EQ(game.engine().scenes().activeSceneNumber(), scenes::levelSelect);
    // B goes back.
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_B, 1);
    steps(game, 2);
    EXPECT_EQ(game.engine().scenes().activeSceneNumber(), scenes::home);
    SDL_JoystickClose(joystick);
    SDL_JoystickDetachVirtual(device);
    steps(game, 2);
    EXPECT_EQ(game.gamepads().connected(), 0);
    pushQuit();
    EXPECT_EQ(game.run(), 0);
}
