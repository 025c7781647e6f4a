#include "menus/pauseButton.h"

#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Camera.h"
#include "platform/physics/PhysicsWorld.h"
#include "state/PreferenceKeys.h"
#include "state/SceneNumbers.h"

#include <algorithm>

namespace skyhop {

namespace {

// The panel's area in the 1080 x 1920 reference, where its sizes are the game's own: left edge
// a third of the width in, top edge 200 above the middle.
constexpr Rect area{Gui::width / 3.0f, Gui::height / 2.0f - 200.0f, 300.0f, 300.0f};
constexpr float buttonWidth = 300.0f;
constexpr float buttonHeight = 100.0f;
constexpr float buttonGap = 40.0f;
constexpr float titleHeight = 130.0f;
constexpr float backingMargin = 50.0f;
// What shows of the level behind the panel: enough to see where the ball is, dark enough to
// read the panel.
constexpr glm::vec4 dimColor{0.02f, 0.04f, 0.12f, 0.6f};
constexpr glm::vec4 backingColor{0.1f, 0.16f, 0.36f, 0.97f};

}  // namespace

void pauseButton::onStart() {
    collider_ = gameObject().getComponent<BoxCollider>();
    paused = false;
    time().timeScale = 1.0f;
    // Losing the window's focus pauses the run the way a tap on the button does.
    engine().pauseHandler = [this] { clicked(); };
}

void pauseButton::onDestroy() { engine().pauseHandler = nullptr; }

void pauseButton::onUpdate() {
    const bool pageShown = runPageShown();
    showFace(!pageShown);
    if (pageShown) return;
    // Two independent tests: a device that reports a touch as a mouse press as well pauses twice,
    // which leaves the game as paused as once.
    if (mouseHit()) clicked();
    if (touchHit()) clicked();
    if (input().keyDown(Key::Escape) || input().keyDown(Key::Pause)) clicked();
}

bool pauseButton::runPageShown() const {
    return std::any_of(runPages.begin(), runPages.end(), [](const GameObject* page) { return page->activeInHierarchy(); });
}

void pauseButton::showFace(bool shown) {
    if (face && face->activeSelf() != shown) face->setActive(shown);
    if (collider_ && collider_->enabled != shown) collider_->enabled = shown;
}

// The shade of the open panel keeps every press from the level, but the button itself stays
// pressable: a second tap keeps the game paused.
const FrameInput& pauseButton::frameInput() const { return paused ? engine().wholeInput() : input().frame(); }

bool pauseButton::mouseHit() const {
    const FrameInput& frame = frameInput();
    return frame.pointerPressed && hitsThisObject(frame.pointer);
}

bool pauseButton::touchHit() const {
    const FrameInput& frame = frameInput();
    if (frame.touches.empty() || frame.touches.front().phase != TouchPhase::Began) return false;
    return hitsThisObject(frame.touches.front().position);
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
    const size_t before = gui.elements().size();
    const bool open = paused;
    if (open) drawBacking(gui);
    gui.beginArea(area);
    if (open) drawPanel(gui);
    gui.endArea();
    if (open && !paused) gui.takeBack(before);
}

// The whole window dimmed, and a card behind the buttons with the panel's title over them.
void pauseButton::drawBacking(Gui& gui) {
    gui.shade(dimColor);
    const Rect card{area.x - backingMargin, area.y - titleHeight - backingMargin, area.width + 2.0f * backingMargin,
                    titleHeight + 2.0f * buttonHeight + buttonGap + 2.0f * backingMargin};
    gui.box(card, backingColor, 40.0f);
    gui.label({card.x, area.y - titleHeight - 10.0f, card.width, titleHeight}, "<size=72>Paused</size>", TextAlign::Center);
}

void pauseButton::drawPanel(Gui& gui) {
    if (gui.button("<size=35>Play</size>", buttonWidth, buttonHeight)) paused = togglePause();
    gui.space(buttonGap);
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
