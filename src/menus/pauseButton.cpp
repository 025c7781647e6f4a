#include "menus/pauseButton.h"

#include "platform/engine/Engine.h"
#include "platform/physics/Camera.h"
#include "platform/physics/PhysicsWorld.h"
#include "state/PreferenceKeys.h"
#include "state/SceneNumbers.h"

namespace skyhop {

namespace {

constexpr float panelSize = 300.0f;
constexpr float buttonWidth = 300.0f;
constexpr float buttonHeight = 100.0f;
// What shows of the level behind the panel: enough to see where the ball is, dark enough to
// read the panel.
constexpr glm::vec4 dimColor{0.02f, 0.04f, 0.12f, 0.55f};
constexpr glm::vec4 backingColor{0.1f, 0.16f, 0.36f, 0.85f};
constexpr float backingMargin = 40.0f;

}  // namespace

void pauseButton::onStart() {
    paused = false;
    time().timeScale = 1.0f;
    // Losing the window's focus pauses the run the way a tap on the button does.
    engine().pauseHandler = [this] { clicked(); };
}

void pauseButton::onDestroy() { engine().pauseHandler = nullptr; }

void pauseButton::onUpdate() {
    // Two independent tests: a device that reports a touch as a mouse press as well pauses twice,
    // which leaves the game as paused as once.
    if (mouseHit()) clicked();
    if (touchHit()) clicked();
    if (input().keyDown(Key::Escape) || input().keyDown(Key::Pause)) clicked();
}

bool pauseButton::mouseHit() const {
    return input().pointerPressed() && hitsThisObject(input().pointerPosition());
}

bool pauseButton::touchHit() const {
    if (input().touchCount() == 0 || input().touch(0).phase != TouchPhase::Began) return false;
    return hitsThisObject(input().touch(0).position);
}

bool pauseButton::hitsThisObject(glm::vec2 screenPoint) const {
    const Camera* camera = Camera::main(scene());
    if (!camera) return false;
    const auto hit = scene().physics().raycast(camera->screenPointToRay(screenPoint));
    return hit && hit->gameObject == &gameObject();
}

void pauseButton::clicked() {
    log().info("paused pressed");
    time().timeScale = 0.0f;
    paused = true;
}

void pauseButton::onGui(Gui& gui) {
    const Screen& screen = gui.screen();
    const Rect area{static_cast<float>(screen.width / 3), static_cast<float>(screen.height / 2 - 200), panelSize,
                    panelSize};
    if (paused) {
        gui.box({0.0f, 0.0f, static_cast<float>(screen.width), static_cast<float>(screen.height)}, dimColor, 0.0f);
        gui.box({area.x - backingMargin, area.y - backingMargin, area.width + 2 * backingMargin,
                 2 * buttonHeight + 2 * backingMargin},
                backingColor, 36.0f);
    }
    gui.beginArea(area);
    if (paused) drawPanel(gui);
    gui.endArea();
}

void pauseButton::drawPanel(Gui& gui) {
    if (gui.button("<size=35>Play</size>", buttonWidth, buttonHeight)) paused = togglePause();
    if (gui.button("<size=35>Quit</size>", buttonWidth, buttonHeight)) quit();
}

bool pauseButton::togglePause() {
    if (time().timeScale != 0.0f) {
        time().timeScale = 0.0f;
        return true;
    }
    time().timeScale = 1.0f;
    if (read(prefs(), keys::soundOn) == 0) engine().audio().setMasterVolume(1.0f);
    return false;
}

// The home screen and everything after it run in normal time; a frozen clock there would leave
// its notices and timed routines waiting for ever.
void pauseButton::quit() {
    time().timeScale = 1.0f;
    engine().scenes().load(scenes::home);
}

}  // namespace skyhop
