#pragma once

#include "platform/core/Screen.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

union SDL_Event;
struct SDL_Window;
struct SDL_Rect;

namespace skyhop {

// No display could be reached (no X11 or Wayland server, or SDL could not start video).
class NoDisplayError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The game's window with its OpenGL 3.3 core context: portrait, resizable, high-DPI aware; the
// drawable size in pixels is what the game renders at and lays its UI out in.
class Window {
public:
    // The widest and tallest a window may be, in screen coordinates, asked for or resized to: the
    // frame buffers of a larger one cost gigabytes and show nothing more.
    static constexpr int largestSide = 4096;

    struct Settings {
        std::string title = "Skyhop";
        int width = 540;  // window size in screen coordinates
        int height = 960;
        // Where the window's top left corner goes; centred on the first display when unset or
        // when no display shows that place any more.
        std::optional<glm::ivec2> position;
        bool fullscreen = false;
        // Never shown, for rendering into offscreen targets (screenshots, tests).
        bool hidden = false;
        // Asked for where the GL draws in hardware; in software multisampling costs more than
        // the rest of the frame, so such a window has none.
        int multisamples = 4;
    };

    // What the events of one poll meant for the game.
    struct Events {
        bool quit = false;
        bool resized = false;
        bool focusLost = false;
        bool focusGained = false;
        bool background = false;  // minimised, hidden, or the system sent the app away
        bool toggleFullscreen = false;  // F11 or Alt+Enter
    };

    // The window's place and size on the desktop as it is when not full screen, in screen
    // coordinates: what a later launch opens at.
    struct Placement {
        glm::ivec2 position{0};
        glm::ivec2 size{0};
    };

    // Part of the drawable, in pixels from its bottom left corner.
    struct Area {
        glm::ivec2 origin{0};
        glm::ivec2 size{1};
    };

    // Whether a display server is named in the environment; checked before SDL is touched, so
    // a headless machine is told so plainly rather than by an SDL error.
    static bool displayAvailable();

    // The most threads Mesa's software rasteriser is given where the player has not said
    // (LP_NUM_THREADS): it starts one a core, and past this many they cost more time waking and
    // waiting for one another than they save, while frames come no later.
    static constexpr int softwareRasteriserThreads = 8;

    // Throws NoDisplayError when video cannot start, std::runtime_error when no suitable
    // OpenGL context can be made.
    explicit Window(const Settings& settings);
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();

    glm::ivec2 drawableSize() const;
    // Where the game is drawn: the whole drawable in a window; full screen, the largest portrait
    // area of the reference's shape, centred, with bars beside it (or above and below).
    Area gameArea() const;
    // The game area as the engine's screen.
    Screen screen() const;
    void setSize(int width, int height);
    // Full screen covers the display the window is on, with or without a window manager.
    void setFullscreen(bool on);
    bool fullscreen() const { return fullscreen_; }
    Placement windowedPlacement() const;
    bool vsync() const { return vsync_; }
    // Samples per pixel of the window's own framebuffer (0 without multisampling).
    int multisamples() const;
    // Paints what lies outside the game area black (the bars beside a full-screen game).
    void clearBars();
    void swap();

    // Handles every pending event, handing each to forward (input) first.
    Events pollEvents(const std::function<void(const SDL_Event&)>& forward);
    SDL_Window* handle() const { return window_; }

private:
    void createWindow(const Settings& settings);
    void openWithSamples(const std::string& title, std::uint32_t flags, const SDL_Rect& place, int samples);
    void close();

    SDL_Window* window_ = nullptr;
    bool fullscreen_ = false;
    // The windowed place, kept while full screen.
    Placement windowed_;
    void* context_ = nullptr;
    bool vsync_ = false;
};

}  // namespace skyhop
