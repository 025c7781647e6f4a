#include "platform/render/Window.h"

#include "platform/render/RenderScale.h"
#include "platform/render/Gl.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>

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
#endif

Window::Window(const Settings& settings) {
    if (!displayAvailable()) throw NoDisplayError("no display server is set (DISPLAY, WAYLAND_DISPLAY)");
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
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    openWithSamples(settings, flags, settings.multisamples);
    if (multisamples() > 0 && RenderScale::isSoftware(reinterpret_cast<const char*>(glGetString(GL_RENDERER)))) {
        close();
        openWithSamples(settings, flags, 0);
    }
#ifdef __EMSCRIPTEN__
    // The browser shows each frame at its own refresh, as the page's animation frames run them.
    vsync_ = true;
#else
    if (epoxy_gl_version() < 33) {
        close();
        throw std::runtime_error("OpenGL 3.3 is needed; this system offers " + std::to_string(epoxy_gl_version()));
    }
    vsync_ = SDL_GL_SetSwapInterval(1) == 0;
#endif
    SDL_SetWindowMaximumSize(window_, largestSide, largestSide);
}

void Window::openWithSamples(const Settings& settings, Uint32 flags, int samples) {
    // Multisampling makes edges smooth; fall back to none where it is not offered.
    for (int tried : {samples, 0}) {
        requestContext(tried);
        window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   std::min(settings.width, largestSide), std::min(settings.height, largestSide), flags);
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

Screen Window::screen() const {
    const glm::ivec2 size = drawableSize();
    Screen screen;
    screen.width = size.x;
    screen.height = size.y;
    return screen;
}

void Window::setSize(int width, int height) {
    SDL_SetWindowSize(window_, std::min(width, largestSide), std::min(height, largestSide));
}

void Window::swap() { SDL_GL_SwapWindow(window_); }

Window::Events Window::pollEvents(const std::function<void(const SDL_Event&)>& forward) {
    Events events;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (forward) forward(event);
        if (event.type == SDL_QUIT) events.quit = true;
        if (event.type == SDL_APP_WILLENTERBACKGROUND) events.background = true;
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
