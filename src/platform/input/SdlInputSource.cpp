#include "platform/input/SdlInputSource.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace skyhop {

namespace {

// The mouse's own touch. SDL's touches made up from mouse events come from this device too, and
// are ignored, so nothing else can have this origin.
constexpr SDL_TouchID mouseDevice = SDL_MOUSE_TOUCHID;

// A push of the stick counts past half its travel and ends once it is back within a quarter, so a
// stick resting near the edge of its dead zone never hops twice.
constexpr int stickPushed = SDL_JOYSTICK_AXIS_MAX / 2;
constexpr int stickBack = SDL_JOYSTICK_AXIS_MAX / 4;

}  // namespace

void SdlInputSource::handleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            handleFinger(event.tfinger);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            handleMouseButton(event.button);
            break;
        case SDL_MOUSEMOTION:
            handleMouseMotion(event.motion);
            break;
        case SDL_KEYDOWN:
            handleKey(event.key);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
            handlePadButton(event.cbutton);
            break;
        case SDL_CONTROLLERAXISMOTION:
            handlePadStick(event.caxis);
            break;
        default:
            break;
    }
}

void SdlInputSource::setWindowSize(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight) {
    // A minimised window reports no size; the last one stays.
    if (windowWidth <= 0 || windowHeight <= 0 || drawableWidth <= 0 || drawableHeight <= 0) return;
    window_ = {windowWidth, windowHeight};
    drawable_ = {drawableWidth, drawableHeight};
}

FrameInput SdlInputSource::nextFrame() {
    FrameInput frame;
    frame.keysDown = std::exchange(keys_, {});
    std::sort(contacts_.begin(), contacts_.end(), [](const Contact& a, const Contact& b) { return a.id < b.id; });
    for (const Contact& contact : contacts_) frame.touches.push_back({contact.id, phaseOf(contact), contact.position});
    // A touch that ended this frame is gone in the next; the others carry on as still until they move.
    std::erase_if(contacts_, [](const Contact& contact) { return contact.reported && contact.lifted; });
    for (Contact& contact : contacts_) {
        contact.reported = true;
        contact.moved = false;
    }
    frame.pointer = pointer_;
    frame.pointerPressed = std::exchange(pointerPressed_, false);
    frame.pointerHeld = buttonHeld_ || frame.pointerPressed;
    return frame;
}

TouchPhase SdlInputSource::phaseOf(const Contact& contact) {
    if (!contact.reported) return TouchPhase::Began;
    if (contact.lifted) return TouchPhase::Ended;
    return contact.moved ? TouchPhase::Moved : TouchPhase::Stationary;
}

void SdlInputSource::handleFinger(const SDL_TouchFingerEvent& finger) {
    // Touches SDL makes up from the mouse would double the mouse's own.
    if (finger.touchId == mouseDevice) return;
    const Origin origin{finger.touchId, finger.fingerId};
    const glm::vec2 position = fromNormalised(finger.x, finger.y);
    if (finger.type == SDL_FINGERDOWN) press(origin, position);
    else if (finger.type == SDL_FINGERMOTION) move(origin, position);
    else lift(origin, position);
}

void SdlInputSource::handleMouseButton(const SDL_MouseButtonEvent& button) {
    if (button.button != SDL_BUTTON_LEFT) return;
    pointer_ = fromWindow(button.x, button.y);
    const bool down = button.type == SDL_MOUSEBUTTONDOWN;
    buttonHeld_ = down;
    if (down) pointerPressed_ = true;
    // A press SDL made up from a finger moves the pointer, as a tap does on a phone, but the
    // finger is already a touch of its own.
    if (button.which == SDL_TOUCH_MOUSEID) return;
    if (down) press({mouseDevice, 0}, pointer_);
    else lift({mouseDevice, 0}, pointer_);
}

void SdlInputSource::handleMouseMotion(const SDL_MouseMotionEvent& motion) {
    pointer_ = fromWindow(motion.x, motion.y);
    if (motion.which != SDL_TOUCH_MOUSEID) move({mouseDevice, 0}, pointer_);
}

void SdlInputSource::handleKey(const SDL_KeyboardEvent& key) {
    // Keys held with Alt are the window's (Alt+Enter toggles full screen).
    if (key.repeat != 0 || (key.keysym.mod & KMOD_ALT) != 0) return;
    Key pressed;
    switch (key.keysym.sym) {
        case SDLK_LEFT: pressed = Key::Left; break;
        case SDLK_RIGHT: pressed = Key::Right; break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
        case SDLK_SPACE: pressed = Key::Enter; break;
        case SDLK_ESCAPE: pressed = Key::Escape; break;
        default: return;
    }
    pressKey(pressed);
}

void SdlInputSource::handlePadButton(const SDL_ControllerButtonEvent& button) {
    switch (button.button) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: pressKey(keyOf(PadButton::Left)); break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: pressKey(keyOf(PadButton::Right)); break;
        case SDL_CONTROLLER_BUTTON_A: pressKey(keyOf(PadButton::A)); break;
        case SDL_CONTROLLER_BUTTON_B: pressKey(keyOf(PadButton::B)); break;
        case SDL_CONTROLLER_BUTTON_START: pressKey(keyOf(PadButton::Start)); break;
        default: break;
    }
}

void SdlInputSource::handlePadStick(const SDL_ControllerAxisEvent& axis) {
    if (axis.axis != SDL_CONTROLLER_AXIS_LEFTX) return;
    const int side = axis.value >= stickPushed ? 1 : axis.value <= -stickPushed ? -1 : 0;
    if (side != 0 && side != stickSide_) pressKey(keyOf(side < 0 ? PadButton::Left : PadButton::Right));
    if (side != 0) stickSide_ = side;
    else if (std::abs(axis.value) <= stickBack) stickSide_ = 0;
}

void SdlInputSource::pressKey(Key key) {
    if (std::find(keys_.begin(), keys_.end(), key) == keys_.end()) keys_.push_back(key);
}

void SdlInputSource::press(Origin origin, glm::vec2 position) {
    // A touch that never saw its release (the window lost it) ends as the new one begins.
    if (Contact* stale = held(origin)) stale->lifted = true;
    contacts_.push_back({origin, freeId(), position});
}

void SdlInputSource::move(Origin origin, glm::vec2 position) {
    if (Contact* contact = held(origin)) {
        contact->position = position;
        contact->moved = true;
    }
}

void SdlInputSource::lift(Origin origin, glm::vec2 position) {
    if (Contact* contact = held(origin)) {
        contact->position = position;
        contact->lifted = true;
    }
}

SdlInputSource::Contact* SdlInputSource::held(Origin origin) {
    const auto found = std::find_if(contacts_.begin(), contacts_.end(), [&](const Contact& contact) {
        return contact.origin == origin && !contact.lifted;
    });
    return found == contacts_.end() ? nullptr : &*found;
}

int SdlInputSource::freeId() const {
    int id = 0;
    const auto hasId = [&](const Contact& contact) { return contact.id == id; };
    while (std::any_of(contacts_.begin(), contacts_.end(), hasId)) ++id;
    return id;
}

glm::vec2 SdlInputSource::fromWindow(int x, int y) const {
    const glm::vec2 scale = glm::vec2(drawable_) / glm::vec2(window_);
    const glm::vec2 pixel{static_cast<float>(x) * scale.x, static_cast<float>(drawable_.y) - static_cast<float>(y) * scale.y};
    return pixel - glm::vec2(screenOrigin_);
}

glm::vec2 SdlInputSource::fromNormalised(float x, float y) const {
    const glm::vec2 pixel{x * static_cast<float>(drawable_.x), (1.0f - y) * static_cast<float>(drawable_.y)};
    return pixel - glm::vec2(screenOrigin_);
}

}  // namespace skyhop
