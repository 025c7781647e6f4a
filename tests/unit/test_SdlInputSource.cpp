/*
 * Feeds hand-built SDL events to the input source and checks what a game would see in each frame.
 * Tests that check positions set the window size first; then events go to handleEvent, and
 * nextFrame turns what has gathered since the last call into touches, pointer state and keys. The
 * source remembers things between frames, such as fingers still down, the pointer's place and the
 * stick's last push, so the order of events and of nextFrame calls matters. SDL counts y downwards
 * from the top, while expected positions are drawable pixels counted upwards from the bottom left.
 */
#include "platform/input/SdlInputSource.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace skyhop {

namespace {

// ---- events as SDL delivers them

constexpr SDL_TouchID screenDevice = 7;

// SDL gives a finger's place as fractions of the window, 0 to 1 from the top left. The device
// matters where SDL_MOUSE_TOUCHID is passed, the mark SDL puts on a finger it made up from the
// mouse.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = screenDevice) {
    SDL_Event event{};
    event.tfinger.type = type;
    event.tfinger.touchId = device;
    event.tfinger.fingerId = id;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}
SDL_Event fingerDown(SDL_FingerID id, float x, float y) { return finger(SDL_FINGERDOWN, id, x, y); }
SDL_Event fingerMove(SDL_FingerID id, float x, float y) { return finger(SDL_FINGERMOTION, id, x, y); }
SDL_Event fingerUp(SDL_FingerID id, float x, float y) { return finger(SDL_FINGERUP, id, x, y); }

// Mouse places are window points, not fractions: the middle of a 540 x 960 window is (270, 480)
// here but (0.5, 0.5) for a finger. SDL_TOUCH_MOUSEID as which marks a mouse event SDL made up
// from a finger.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event event{};
    event.button.type = type;
    event.button.which = which;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    return event;
}
SDL_Event mouseDown(int x, int y, Uint32 which = 0) { return mouseButton(SDL_MOUSEBUTTONDOWN, x, y, which); }
SDL_Event mouseUp(int x, int y, Uint32 which = 0) { return mouseButton(SDL_MOUSEBUTTONUP, x, y, which); }

// No button state is set, so the source can know that this motion is a drag only from a press it
// was given earlier.
SDL_Event mouseMove(int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.motion.type = SDL_MOUSEMOTION;
    event.motion.which = which;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

// A non-zero repeat is how SDL marks the further key-downs it sends while a key is held.
SDL_Event key(SDL_Keycode code, Uint32 type = SDL_KEYDOWN, Uint8 repeat = 0) {
    SDL_Event event{};
    event.key.type = type;
    event.key.repeat = repeat;
    event.key.keysym.sym = code;
    return event;
}

SDL_Event altKey(SDL_Keycode code) {
    SDL_Event event = key(code);
    event.key.keysym.mod = KMOD_LALT;
    return event;
}

SDL_Event padButton(Uint8 button, Uint32 type = SDL_CONTROLLERBUTTONDOWN) {
    SDL_Event event{};
    event.cbutton.type = type;
    event.cbutton.button = button;
    return event;
}

// Axis values are signed 16-bit numbers: full left is -32768, full right 32767 and the middle 0.
SDL_Event padAxis(Uint8 axis, Sint16 value) {
    SDL_Event event{};
    event.caxis.type = SDL_CONTROLLERAXISMOTION;
    event.caxis.axis = axis;
    event.caxis.value = value;
    return event;
}
SDL_Event stick(Sint16 value) { return padAxis(SDL_CONTROLLER_AXIS_LEFTX, value); }

// ---- touches frame by frame

// Touches as words, so that a failure reads as the phases and places that differ.
std::vector<std::string> describe(const std::vector<Touch>& touches) {
    // Indexed by the phase's number, so the order must stay that of TouchPhase; a phase added
    // there needs its word here too.
    static const char* const phases[] = {"began", "moved", "stationary", "ended"};
    std::vector<std::string> words;
    for (const Touch& touch : touches) {
        std::ostringstream out;
        // A touch reads as "0 began 540 1440". The stream's default of six significant digits
        // rounds away tiny float differences before the texts are compared.
        out << touch.id << " " << phases[static_cast<int>(touch.phase)] << " " << touch.position.x << " "
            << touch.position.y;
        words.push_back(out.str());
    }
    return words;
}

using Events = std::vector<SDL_Event>;
using Touches = std::vector<Touch>;

// The id defaults to 0 because a touch that is alone from the start gets id 0.
Touch began(glm::vec2 at, int id = 0) { return {id, TouchPhase::Began, at}; }
Touch moved(glm::vec2 at, int id = 0) { return {id, TouchPhase::Moved, at}; }
Touch still(glm::vec2 at, int id = 0) { return {id, TouchPhase::Stationary, at}; }
Touch ended(glm::vec2 at, int id = 0) { return {id, TouchPhase::Ended, at}; }

// One life of a source: frames[i] holds the events given before the i-th nextFrame, and
// expected[i] the touches that call must return. An empty entry in frames is a frame without
// events, which still moves phases on from began to stationary or from ended to gone.
struct TouchCase {
    const char* name;
    std::vector<Events> frames;
    std::vector<Touches> expected;
};

// A 540 x 960 window on a 1080 x 1920 drawable, as on a screen of two pixels to the point.
SdlInputSource doubleDensitySource() {
    SdlInputSource source;
    // Each point is two pixels both ways, so a mouse at (100, 200) lands at (200, 1920 - 400) =
    // (200, 1520).
    source.setWindowSize(540, 960, 1080, 1920);
    return source;
}

class SdlInputTouchTest : public ::testing::TestWithParam<TouchCase> {};

// One source serves all frames of a case, because a phase depends on the frame before: a finger
// that began and then sends nothing is stationary in the next.
TEST_P(SdlInputTouchTest, EventsBecomeTouchPhasesFrameByFrame) {
    const TouchCase& c = GetParam();
    // Ends the test if the lists differ in length, since expected[frame] below is read without a
    // bounds check.
    ASSERT_EQ(c.frames.size(), c.expected.size());
    SdlInputSource source = doubleDensitySource();
    for (size_t frame = 0; frame < c.frames.size(); ++frame) {
        for (const SDL_Event& event : c.frames[frame]) source.handleEvent(event);
        EXPECT_EQ(describe(source.nextFrame().touches), describe(c.expected[frame])) << "frame " << frame;
    }
}

// A touch shows one phase a frame. A finger down and up in one frame therefore begins in that
// frame and ends in the next, and a move followed by a release shows only the end, at the release
// point. An ending touch keeps its id for that frame, so a press that replaces a lost one gets id
// 1; a later finger may take the freed 0 and is then listed first. Worked place: finger (0.625,
// 0.25) is 0.625 * 1080 = 675 across and 1920 - 0.25 * 1920 = 1440 up.
const std::vector<TouchCase> touchCases = {
    {"finger_down_move_hold_up",
     {{fingerDown(3, 0.5f, 0.25f)}, {fingerMove(3, 0.625f, 0.25f)}, {}, {fingerUp(3, 0.625f, 0.5f)}, {}},
     {{began({540, 1440})}, {moved({675, 1440})}, {still({675, 1440})}, {ended({675, 960})}, {}}},
    {"finger_down_and_up_in_one_frame_shows_both",
     {{fingerDown(3, 0.5f, 0.5f), fingerUp(3, 0.5f, 0.5f)}, {}, {}},
     {{began({540, 960})}, {ended({540, 960})}, {}}},
    {"motions_in_one_frame_collapse_to_the_last",
     {{fingerDown(3, 0.125f, 0.125f), fingerMove(3, 0.25f, 0.125f), fingerMove(3, 0.375f, 0.125f)},
      {fingerMove(3, 0.5f, 0.125f), fingerMove(3, 0.625f, 0.125f), fingerUp(3, 0.625f, 0.25f)},
      {}},
     {{began({405, 1680})}, {ended({675, 1440})}, {}}},
    {"second_finger_takes_the_next_id_and_the_first_id_comes_free",
     {{fingerDown(3, 0.0f, 0.0f)},
      {fingerDown(4, 1.0f, 1.0f)},
      {fingerUp(3, 0.0f, 0.0f)},
      {},
      {fingerDown(5, 0.5f, 0.5f)}},
     {{began({0, 1920})},
      {still({0, 1920}), began({1080, 0}, 1)},
      {ended({0, 1920}), still({1080, 0}, 1)},
      {still({1080, 0}, 1)},
      {began({540, 960}), still({1080, 0}, 1)}}},
    {"left_mouse_drag_is_touch_zero",
     {{mouseDown(100, 200)}, {mouseMove(110, 200)}, {}, {mouseMove(120, 210), mouseUp(120, 210)}, {}},
     {{began({200, 1520})}, {moved({220, 1520})}, {still({220, 1520})}, {ended({240, 1500})}, {}}},
    {"mouse_moving_without_a_press_is_no_touch", {{mouseMove(10, 10)}, {mouseMove(20, 20)}}, {Touches{}, Touches{}}},
    {"right_button_is_no_touch",
     {{mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, 0, SDL_BUTTON_RIGHT)},
      {mouseButton(SDL_MOUSEBUTTONUP, 10, 10, 0, SDL_BUTTON_RIGHT)}},
     {Touches{}, Touches{}}},
    {"mouse_made_up_from_a_finger_is_not_a_second_touch",
     {{fingerDown(3, 0.5f, 0.5f), mouseDown(270, 480, SDL_TOUCH_MOUSEID)},
      {fingerMove(3, 0.625f, 0.5f), mouseMove(337, 480, SDL_TOUCH_MOUSEID)},
      {fingerUp(3, 0.625f, 0.5f), mouseUp(337, 480, SDL_TOUCH_MOUSEID)},
      {}},
     {{began({540, 960})}, {moved({675, 960})}, {ended({675, 960})}, {}}},
    {"finger_made_up_from_the_mouse_is_not_a_second_touch",
     {{mouseDown(270, 480), finger(SDL_FINGERDOWN, 0, 0.5f, 0.5f, SDL_MOUSE_TOUCHID)},
      {mouseUp(270, 480), finger(SDL_FINGERUP, 0, 0.5f, 0.5f, SDL_MOUSE_TOUCHID)},
      {}},
     {{began({540, 960})}, {ended({540, 960})}, {}}},
    {"motion_or_release_of_an_unknown_finger_is_ignored",
     {Events{fingerMove(9, 0.5f, 0.5f), fingerUp(9, 0.5f, 0.5f)}},
     {Touches{}}},
    {"press_again_without_a_release_ends_the_lost_touch",
     {{mouseDown(10, 10)}, {mouseDown(20, 20)}, {}},
     {{began({20, 1900})}, {ended({20, 1900}), began({40, 1880}, 1)}, {still({40, 1880}, 1)}}},
};

// The case's name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Sequences, SdlInputTouchTest, ::testing::ValuesIn(touchCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct ScaleCase {
    int windowWidth, windowHeight, drawableWidth, drawableHeight;
    glm::ivec2 mouse;
    glm::vec2 finger;
    glm::vec2 mousePixel;
    glm::vec2 fingerPixel;
};

TEST(SdlInputSource, WindowPointsAndFingerFractionsBecomeDrawablePixelsFromTheBottomLeft) {
    // The y axis is flipped after scaling. In the last case a point is three pixels, so mouse
    // (100, 100) becomes (300, 900 - 300) = (300, 600), and finger (0.5, 0.5) becomes (600, 450)
    // without using the window size in points.
    const ScaleCase cases[] = {
        {1080, 1920, 1080, 1920, {0, 0}, {0.0f, 0.0f}, {0, 1920}, {0, 1920}},
        {1080, 1920, 1080, 1920, {1080, 1920}, {1.0f, 1.0f}, {1080, 0}, {1080, 0}},
        {540, 960, 1080, 1920, {270, 240}, {0.5f, 0.25f}, {540, 1440}, {540, 1440}},
        {800, 600, 800, 600, {200, 150}, {0.25f, 0.75f}, {200, 450}, {200, 150}},
        {400, 300, 1200, 900, {100, 100}, {0.5f, 0.5f}, {300, 600}, {600, 450}},
    };
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.windowWidth << "x" << c.windowHeight << " on " << c.drawableWidth << "x"
                                          << c.drawableHeight);
        SdlInputSource source;
        source.setWindowSize(c.windowWidth, c.windowHeight, c.drawableWidth, c.drawableHeight);
        // Mouse and finger stand at different places in some cases, which shows that a finger
        // event alone does not move the pointer: it stays where the mouse put it.
        source.handleEvent(mouseMove(c.mouse.x, c.mouse.y));
        source.handleEvent(fingerDown(1, c.finger.x, c.finger.y));
        const FrameInput frame = source.nextFrame();
        EXPECT_EQ(frame.pointer, c.mousePixel);
        ASSERT_EQ(frame.touches.size(), 1u);
        EXPECT_EQ(frame.touches[0].position, c.fingerPixel);
    }
}

TEST(SdlInputSource, MinimisedWindowKeepsTheLastSize) {
    SdlInputSource source = doubleDensitySource();
    // A size of zero gives no scale to work with, so the source must keep the earlier one: (270,
    // 480) still becomes (540, 1920 - 960) = (540, 960).
    source.setWindowSize(0, 0, 0, 0);
    source.handleEvent(mouseMove(270, 480));
    EXPECT_EQ(source.nextFrame().pointer, glm::vec2(540, 960));
}

// The steps share one source and build on each other. A click that starts and ends within one
// frame still counts as pressed and held in that frame, so a quick tap is not lost, and both are
// false in the next. Presses and releases also carry a place: the release at (50, 60) moves the
// pointer to (100, 1920 - 120) = (100, 1800).
TEST(SdlInputSource, PointerIsPressedInTheFrameTheButtonWentDownAndHeldUntilItRises) {
    SdlInputSource source = doubleDensitySource();
    struct Step {
        Events events;
        bool pressed;
        bool held;
        glm::vec2 pointer;
    };
    const Step steps[] = {
        {{mouseMove(10, 20)}, false, false, {20, 1880}},
        {{mouseDown(30, 40)}, true, true, {60, 1840}},
        {{mouseMove(50, 40)}, false, true, {100, 1840}},
        {{mouseUp(50, 60)}, false, false, {100, 1800}},
        {{mouseDown(5, 5), mouseUp(5, 5)}, true, true, {10, 1910}},
        {{}, false, false, {10, 1910}},
        // A finger's tap presses the pointer too, as a phone's tap presses a button.
        {{fingerDown(1, 0.5f, 0.5f), mouseDown(270, 480, SDL_TOUCH_MOUSEID)}, true, true, {540, 960}},
        {{fingerUp(1, 0.5f, 0.5f), mouseUp(270, 480, SDL_TOUCH_MOUSEID)}, false, false, {540, 960}},
    };
    int index = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(index++);
        for (const SDL_Event& event : step.events) source.handleEvent(event);
        const FrameInput frame = source.nextFrame();
        EXPECT_EQ(frame.pointerPressed, step.pressed);
        EXPECT_EQ(frame.pointerHeld, step.held);
        EXPECT_EQ(frame.pointer, step.pointer);
    }
}

TEST(SdlInputSource, KeysGoDownOnceInTheFrameTheyArePressed) {
    struct KeyCase {
        const char* name;
        Events events;
        std::vector<Key> expected;
    };
    // Keys are listed in the order they were first pressed within the frame, so right then left
    // gives Right, Left. Two sources of the same key, such as pad A and Enter, give one entry.
    const KeyCase cases[] = {
        {"left", {key(SDLK_LEFT)}, {Key::Left}},
        {"right", {key(SDLK_RIGHT)}, {Key::Right}},
        {"escape", {key(SDLK_ESCAPE)}, {Key::Escape}},
        {"enter", {key(SDLK_RETURN)}, {Key::Enter}},
        {"keypad enter", {key(SDLK_KP_ENTER)}, {Key::Enter}},
        {"space, which confirms as enter does", {key(SDLK_SPACE)}, {Key::Enter}},
        {"both arrows in one frame", {key(SDLK_RIGHT), key(SDLK_LEFT)}, {Key::Right, Key::Left}},
        {"the same key twice counts once", {key(SDLK_LEFT), key(SDLK_LEFT)}, {Key::Left}},
        {"a held key's repeats are ignored", {key(SDLK_LEFT, SDL_KEYDOWN, 1)}, {}},
        {"a key going up is ignored", {key(SDLK_LEFT, SDL_KEYUP)}, {}},
        {"other keys are ignored", {key(SDLK_a), key(SDLK_UP)}, {}},
        {"alt+enter is the window's", {altKey(SDLK_RETURN)}, {}},
        {"pad d-pad left and right", {padButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT), padButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT)},
         {Key::Left, Key::Right}},
        {"pad A plays and confirms", {padButton(SDL_CONTROLLER_BUTTON_A)}, {Key::Enter}},
        {"pad B goes back", {padButton(SDL_CONTROLLER_BUTTON_B)}, {Key::Escape}},
        {"pad start pauses", {padButton(SDL_CONTROLLER_BUTTON_START)}, {Key::Pause}},
        {"pad button going up is ignored", {padButton(SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLERBUTTONUP)}, {}},
        {"other pad buttons are ignored", {padButton(SDL_CONTROLLER_BUTTON_X), padButton(SDL_CONTROLLER_BUTTON_DPAD_UP)}, {}},
        {"pad and keyboard press the same key once", {padButton(SDL_CONTROLLER_BUTTON_A), key(SDLK_RETURN)}, {Key::Enter}},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new source for each case keeps keys of one case out of the next.
        SdlInputSource source;
        for (const SDL_Event& event : c.events) source.handleEvent(event);
        EXPECT_EQ(source.nextFrame().keysDown, c.expected);
        // The second call has had no new events, so a key left over here would act again in a
        // later frame.
        EXPECT_TRUE(source.nextFrame().keysDown.empty());
    }
}

// A push hops once and then the stick must come back near the middle before the same side hops
// again. The two limits differ: -20000 hops, but a return to -12000 is too little to allow another
// hop, while -3000 is enough. A stick that trembles around a single limit would otherwise hop many
// times.
TEST(SdlInputSource, EachPushOfTheLeftStickHopsOnce) {
    struct Step {
        const char* name;
        Events events;
        std::vector<Key> expected;
    };
    // Order matters, as each step starts from where the last one left the stick. Going straight
    // from left to right hops without a stop in the middle, and a return and a new push may both
    // fall within one frame, as in the last step.
    const Step steps[] = {
        {"resting in the middle", {stick(1200), stick(-900)}, {}},
        {"pushed left past half way", {stick(-9000), stick(-20000)}, {Key::Left}},
        {"held there", {stick(-32768), stick(-30000)}, {}},
        {"let back only to its dead zone's edge", {stick(-12000)}, {}},
        {"pushed again from there", {stick(-25000)}, {}},
        {"back to the middle", {stick(-3000)}, {}},
        {"pushed left again", {stick(-20000)}, {Key::Left}},
        {"flicked over to the right", {stick(32767)}, {Key::Right}},
        {"the right stick and the triggers do nothing", {padAxis(SDL_CONTROLLER_AXIS_RIGHTX, -32768),
                                                         padAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767)}, {}},
        {"back and right again", {stick(0), stick(32767)}, {Key::Right}},
    };
    SdlInputSource source;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        for (const SDL_Event& event : step.events) source.handleEvent(event);
        EXPECT_EQ(source.nextFrame().keysDown, step.expected);
    }
}

TEST(SdlInputSource, InputBesideTheBarsOfFullScreenIsMeasuredFromTheGamesCorner) {
    // A 1920 x 1080 display with the 608 x 1080 portrait game in its middle.
    SdlInputSource source;
    // The window is the whole display, bars included, so finger fractions are taken of 1920 and
    // not of the game's 608.
    source.setWindowSize(1920, 1080, 1920, 1080);
    // The bars share what is left over: (1920 - 608) / 2 = 656 pixels on each side.
    source.setScreenOrigin({656, 0});
    source.handleEvent(mouseMove(656 + 304, 540));
    // Half of 1920 is 960, less the 656 of the left bar gives 304, the same column as the mouse. A
    // quarter down from the top is 1080 - 270 = 810 up.
    source.handleEvent(fingerDown(1, 0.5f, 0.25f));
    const FrameInput frame = source.nextFrame();
    EXPECT_EQ(frame.pointer, glm::vec2(304, 540));
    ASSERT_EQ(frame.touches.size(), 1u);
    EXPECT_EQ(frame.touches[0].position, glm::vec2(960 - 656, 810));
}

}  // namespace
}  // namespace skyhop
