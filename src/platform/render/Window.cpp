#include "platform/render/Window.h"

#include "platform/render/RenderScale.h"
#include "platform/render/Gl.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>

namespace skyhop {

namespace {

// OpenGL 3.3 core on the desktop; WebGL2, which is OpenGL ES 3.0, in the browser.
#ifdef __EMSCRIPTEN__
constexpr int glMajor = 3, glMinor = 0, glProfile = SDL_GL_CONTEXT_PROFILE_ES;
constexpr const char* glName = "WebGL2";
#else
constexpr int glMajor = 3, glMinor = 3, glProfile = SDL_GL_CONTEXT_PROFILE_CORE;
constexpr const char* glName = "OpenGL 3.3";
#endif

bool showsWindows(std::string_view driver) { return driver == "x11" || driver == "wayland" || driver == "emscripten"; }

void requestContext(int multisamples) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, glMajor);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, glMinor);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, glProfile);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, multisamples > 1 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, multisamples > 1 ? multisamples : 0);
}

SDL_Rect displayBounds(int display) {
    SDL_Rect bounds{0, 0, 0, 0};
    if (SDL_GetDisplayBounds(std::max(display, 0), &bounds) != 0) SDL_GetDisplayBounds(0, &bounds);
    return bounds;
}

// The display that shows the middle of that place, or -1 when none does (a screen unplugged).
int displayShowing(const Window::Placement& placement) {
    const SDL_Point middle{placement.position.x + placement.size.x / 2, placement.position.y + placement.size.y / 2};
    for (int display = 0; display < SDL_GetNumVideoDisplays(); ++display) {
        const SDL_Rect bounds = displayBounds(display);
        if (SDL_PointInRect(&middle, &bounds)) return display;
    }
    return -1;
}

Window::Placement placementOf(const Window::Settings& settings) {
    const glm::ivec2 size{settings.width, settings.height};
    if (settings.position) {
        const Window::Placement asked{*settings.position, size};
        if (displayShowing(asked) >= 0) return asked;
    }
    const SDL_Rect bounds = displayBounds(0);
    return {glm::ivec2(bounds.x, bounds.y) + (glm::ivec2(bounds.w, bounds.h) - size) / 2, size};
}

bool isFullscreenToggle(const SDL_Keysym& key) {
    const bool enter = key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER;
    return key.sym == SDLK_F11 || (enter && (key.mod & KMOD_ALT) != 0);
}

}  // namespace

#ifdef __EMSCRIPTEN__
// The page's canvas is the display.
bool Window::displayAvailable() { return true; }
#else
namespace {

bool isSet(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}

}  // namespace

bool Window::displayAvailable() { return isSet("DISPLAY") || isSet("WAYLAND_DISPLAY"); }

namespace {

// Read by the driver when it first starts, so set before the first window; the player's own
// setting stays.
void limitSoftwareRasteriserThreads() {
    if (std::thread::hardware_concurrency() > static_cast<unsigned>(Window::softwareRasteriserThreads))
        setenv("LP_NUM_THREADS", std::to_string(Window::softwareRasteriserThreads).c_str(), 0);
}

}  // namespace
#endif

Window::Window(const Settings& settings) {
    if (!displayAvailable()) throw NoDisplayError("no display server is set (DISPLAY, WAYLAND_DISPLAY)");
#ifndef __EMSCRIPTEN__
    limitSoftwareRasteriserThreads();
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw NoDisplayError(std::string("cannot start video: ") + SDL_GetError());
    try {
        // When the display named cannot be reached SDL falls back to a driver that draws
        // nowhere; the game would then run on with no window to be seen.
        const char* driver = SDL_GetCurrentVideoDriver();
        if (!driver || !showsWindows(driver))
            throw NoDisplayError(std::string("no display server answers (video driver ") + (driver ? driver : "none") + ")");
        createWindow(settings);
    } catch (...) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw;
    }
}

void Window::createWindow(const Settings& settings) {
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.hidden) flags |= SDL_WINDOW_HIDDEN;
    windowed_ = placementOf(settings);
    fullscreen_ = settings.fullscreen;
    // Made at the display's own size, a full-screen window covers it even where no window
    // manager answers the request for full screen.
    SDL_Rect place{windowed_.position.x, windowed_.position.y, windowed_.size.x, windowed_.size.y};
    if (fullscreen_) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        place = displayBounds(displayShowing(windowed_));
    }
#ifdef __EMSCRIPTEN__
    // A canvas keeps the first context made on it: the browser's renderer is asked before.
    openWithSamples(settings.title, flags, place, RenderScale::currentIsSoftware() ? 0 : settings.multisamples);
    // The browser shows each frame at its own refresh, as the page's animation frames run them.
    vsync_ = true;
#else
    openWithSamples(settings.title, flags, place, settings.multisamples);
    if (multisamples() > 0 && RenderScale::currentIsSoftware()) {
        close();
        openWithSamples(settings.title, flags, place, 0);
    }
    if (epoxy_gl_version() < 33) {
        close();
        throw std::runtime_error("OpenGL 3.3 is needed; this system offers " + std::to_string(epoxy_gl_version()));
    }
    vsync_ = SDL_GL_SetSwapInterval(1) == 0;
#endif
    SDL_SetWindowMaximumSize(window_, largestSide, largestSide);
}

void Window::openWithSamples(const std::string& title, Uint32 flags, const SDL_Rect& place, int samples) {
    // Multisampling makes edges smooth; fall back to none where it is not offered.
    for (int tried : {samples, 0}) {
        requestContext(tried);
        window_ = SDL_CreateWindow(title.c_str(), place.x, place.y, std::min(place.w, largestSide),
                                   std::min(place.h, largestSide), flags);
        if (window_) context_ = SDL_GL_CreateContext(window_);
        if (context_) return;
        if (window_) SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    throw std::runtime_error(std::string("cannot create an ") + glName + " window: " + SDL_GetError());
}

void Window::close() {
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    context_ = nullptr;
    window_ = nullptr;
}

int Window::multisamples() const {
    int samples = 0;
    SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &samples);
    return samples;
}

Window::~Window() {
    close();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 Window::drawableSize() const {
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(window_, &width, &height);
    return {std::max(width, 1), std::max(height, 1)};
}

Window::Area Window::gameArea() const {
    const glm::ivec2 drawable = drawableSize();
    if (!fullscreen_) return {glm::ivec2(0), drawable};
    const float portrait = Screen::referenceWidth / Screen::referenceHeight;
    const glm::ivec2 size{std::min(drawable.x, static_cast<int>(std::lround(static_cast<float>(drawable.y) * portrait))),
                          std::min(drawable.y, static_cast<int>(std::lround(static_cast<float>(drawable.x) / portrait)))};
    return {(drawable - size) / 2, glm::max(size, glm::ivec2(1))};
}

Screen Window::screen() const {
    const glm::ivec2 size = gameArea().size;
    Screen screen;
    screen.width = size.x;
    screen.height = size.y;
    return screen;
}

void Window::setSize(int width, int height) {
    SDL_SetWindowSize(window_, std::min(width, largestSide), std::min(height, largestSide));
}

void Window::setFullscreen(bool on) {
    if (on == fullscreen_) return;
    if (on) {
        windowed_ = windowedPlacement();
        // Moved over the whole display first: with no window manager to grant full screen, the
        // window would otherwise keep its size while SDL reports the display's.
        const SDL_Rect bounds = displayBounds(SDL_GetWindowDisplayIndex(window_));
        SDL_SetWindowPosition(window_, bounds.x, bounds.y);
        SDL_SetWindowSize(window_, bounds.w, bounds.h);
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else {
        SDL_SetWindowFullscreen(window_, 0);
        SDL_SetWindowSize(window_, windowed_.size.x, windowed_.size.y);
        SDL_SetWindowPosition(window_, windowed_.position.x, windowed_.position.y);
    }
    fullscreen_ = on;
}

Window::Placement Window::windowedPlacement() const {
    if (fullscreen_) return windowed_;
    Placement placement;
    SDL_GetWindowPosition(window_, &placement.position.x, &placement.position.y);
    SDL_GetWindowSize(window_, &placement.size.x, &placement.size.y);
    return placement;
}

void Window::clearBars() {
    if (gameArea().size == drawableSize()) return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

void Window::swap() { SDL_GL_SwapWindow(window_); }

Window::Events Window::pollEvents(const std::function<void(const SDL_Event&)>& forward) {
    Events events;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (forward) forward(event);
        if (event.type == SDL_QUIT) events.quit = true;
        if (event.type == SDL_APP_WILLENTERBACKGROUND) events.background = true;
        if (event.type == SDL_KEYDOWN && event.key.repeat == 0 && isFullscreenToggle(event.key.keysym))
            events.toggleFullscreen = !events.toggleFullscreen;
        if (event.type != SDL_WINDOWEVENT) continue;
        switch (event.window.event) {
            case SDL_WINDOWEVENT_SIZE_CHANGED: events.resized = true; break;
            // Only the last change of focus in a frame counts.
            case SDL_WINDOWEVENT_FOCUS_LOST: events.focusLost = true; events.focusGained = false; break;
            case SDL_WINDOWEVENT_FOCUS_GAINED: events.focusGained = true; events.focusLost = false; break;
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_HIDDEN: events.background = true; break;
            default: break;
        }
    }
    return events;
}

}  // namespace skyhop
