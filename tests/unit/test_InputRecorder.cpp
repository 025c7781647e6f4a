/*
 * Feeds sessions to an InputRecorder frame by frame and compares the scenario text it writes with
 * the commands expected. Small helpers build the input frames, and commands() cuts the text down
 * to the lines that matter. Tests that begin with startedRecorder() share a four-line opening
 * (seed, screen, dt, load), so what they record themselves starts at index 4. Near the end, real
 * SDL events go through SdlInputSource to the recorder, and then writing to disk and refused keys
 * are checked.
 */
#include "platform/input/InputRecorder.h"
#include "platform/input/SdlInputSource.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace skyhop {
namespace {

// The scenario's commands, comments left out.
std::vector<std::string> commands(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    // Empty lines are dropped too. Only a '#' in the first column marks a comment, so one further
    // along stays part of its command.
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line.front() != '#') lines.push_back(line);
    return lines;
}

// 1/64 is a power of two, so a float holds it whole and it appears as "dt 0.015625" in the
// expected lists.
constexpr float step = 1.0f / 64.0f;  // prints exactly, unlike 1/60

FrameInput keyFrame(Key key) {
    FrameInput frame;
    frame.keysDown.push_back(key);
    return frame;
}

// Finger 0 is written without its number, while another finger is named: id 1 gives "touch 1 began
// 5 6".
FrameInput touchFrame(TouchPhase phase, glm::vec2 at, int id = 0) {
    FrameInput frame;
    frame.touches.push_back({id, phase, at});
    return frame;
}

// The frame recorded here becomes "load 12" rather than "frames 1". With it out of the way,
// whatever a test records next shows up as commands of its own.
InputRecorder startedRecorder() {
    InputRecorder recorder({.seed = 42, .screenWidth = 720, .screenHeight = 1280, .firstScene = 12});
    recorder.record({}, step);
    return recorder;
}

TEST(InputRecorder, BeginsWithTheStateTheSessionStartedFrom) {
    // The seed is above 2147483647, the largest signed 32-bit value, so it comes out right only if
    // it stays unsigned all the way to the text.
    InputRecorder recorder({.seed = 4000000000u, .screenWidth = 720, .screenHeight = 1280, .firstScene = 12});
    recorder.setStartPreference("playerTotalCoins", 26);
    recorder.setStartPreference("soundOn", 0.5f);
    // A space would split the key into two words on reading back, so it is written in quotes. The
    // type of the value decides between "pref int" and "pref float".
    recorder.setStartPreference("odd key", 1);
    // The first frame is the one `load` runs; its input had no scene to reach.
    recorder.record(keyFrame(Key::Left), step);
    const std::vector<std::string> expected = {
        "seed 4000000000", "screen 720 1280", "pref int playerTotalCoins 26", "pref float soundOn 0.5",
        "pref int \"odd key\" 1", "dt 0.015625", "load 12",
    };
    EXPECT_EQ(commands(recorder.text()), expected);
}

TEST(InputRecorder, RunsOfFramesWithoutInputBecomeOneCommand) {
    InputRecorder recorder = startedRecorder();
    // Three idle frames gather into "frames 3". The key press ends that run and takes a frame
    // itself, so the two idle frames after it start a new count, "frames 2".
    for (int i = 0; i < 3; ++i) recorder.record({}, step);
    recorder.record(keyFrame(Key::Right), step);
    FrameInput idle;
    idle.pointer = {100, 200};  // a pointer resting or held, with no press, does nothing
    idle.pointerHeld = true;
    recorder.record(idle, step);
    recorder.record({}, step);
    const std::vector<std::string> expected = {"seed 42", "screen 720 1280", "dt 0.015625", "load 12",
                                               "frames 3", "key right", "frames 2"};
    EXPECT_EQ(commands(recorder.text()), expected);
}

TEST(InputRecorder, ChangedFrameTimeSplitsARunAndReadsBackAsTheSameFloat) {
    InputRecorder recorder = startedRecorder();
    recorder.record({}, step);
    recorder.record({}, 1.0f / 60.0f);
    recorder.record({}, 1.0f / 60.0f);
    recorder.record(keyFrame(Key::Left), 0.1f);
    // A dt line is written only when the frame time differs from the last one: four opening lines,
    // "frames 1", dt, "frames 2", dt, "key left", nine in all. Each dt has to stand before the
    // frames it applies to.
    const std::vector<std::string> lines = commands(recorder.text());
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[4], "frames 1");
    EXPECT_EQ(lines[6], "frames 2");
    EXPECT_EQ(lines[8], "key left");
    ASSERT_EQ(lines[5].rfind("dt ", 0), 0u);
    ASSERT_EQ(lines[7].rfind("dt ", 0), 0u);
    // rfind with position 0 matches only at the start of the line, so the number is known to begin
    // after the three characters of "dt ". The comparison is exact, as a replay must step by the
    // very same float.
    EXPECT_EQ(std::strtof(lines[5].c_str() + 3, nullptr), 1.0f / 60.0f);
    EXPECT_EQ(std::strtof(lines[7].c_str() + 3, nullptr), 0.1f);
}

TEST(InputRecorder, TouchPositionsReadBackAsTheSameFloats) {
    const glm::vec2 at{0.1f, 1919.9f};  // a finger's fraction of the screen rarely lands on a whole pixel
    InputRecorder recorder = startedRecorder();
    recorder.record(touchFrame(TouchPhase::Ended, at), step);
    std::istringstream words(commands(recorder.text()).back());
    std::string touch, phase, x, y;
    words >> touch >> phase >> x >> y;
    EXPECT_EQ(phase, "ended");
    // Exact equality is meant here. Rounding to whole pixels, for instance, would turn 0.1 into 0
    // and fail.
    EXPECT_EQ(std::strtof(x.c_str(), nullptr), at.x);
    EXPECT_EQ(std::strtof(y.c_str(), nullptr), at.y);
}

struct FrameCase {
    const char* name;
    FrameInput frame;
    std::string command;
};

// A left mouse press arrives as a touch beginning and a pointer press at the same spot, the form
// SdlInputSource gives in the mouse click test below.
FrameInput clickFrame() {
    FrameInput frame = touchFrame(TouchPhase::Began, {540, 960});
    frame.pointer = {540, 960};
    frame.pointerPressed = frame.pointerHeld = true;
    return frame;
}

// The press is what earns a command. A pointer that is merely held counts as an idle frame.
FrameInput pointerFrame(glm::vec2 at) {
    FrameInput frame;
    frame.pointer = at;
    frame.pointerPressed = frame.pointerHeld = true;
    return frame;
}

FrameInput twoKeysAndTwoTouches() {
    FrameInput frame = keyFrame(Key::Left);
    frame.keysDown.push_back(Key::Right);
    frame.touches.push_back({0, TouchPhase::Stationary, {1, 2}});
    frame.touches.push_back({1, TouchPhase::Ended, {3, 4}});
    return frame;
}

// A frame with a single key, pointer press or touch of finger 0 gets the short form. Several
// inputs at once, or another finger, need "input", because two short commands would run two
// frames. Within "input" the order is keys, touches, pointer.
TEST(InputRecorder, EachFrameIsOneCommandThatRunsOneFrame) {
    const FrameCase cases[] = {
        {"arrow", keyFrame(Key::Left), "key left"},
        {"escape", keyFrame(Key::Escape), "key escape"},
        {"enter", keyFrame(Key::Enter), "key enter"},
        {"touch", touchFrame(TouchPhase::Moved, {10.5f, -20.25f}), "touch moved 10.5 -20.25"},
        {"pointer", pointerFrame({3, 4}), "pointer 3 4"},
        {"click: a press and a touch beginning", clickFrame(), "input touch began 540 960 pointer 540 960"},
        {"second finger", touchFrame(TouchPhase::Began, {5, 6}, 1), "input touch 1 began 5 6"},
        {"all at once", twoKeysAndTwoTouches(),
         "input key left key right touch stationary 1 2 touch 1 ended 3 4"},
    };
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(c.name);
        InputRecorder recorder = startedRecorder();
        recorder.record(c.frame, step);
        const std::vector<std::string> lines = commands(recorder.text());
        // Four opening lines and one command: the frame was neither split nor followed by an extra
        // "frames".
        ASSERT_EQ(lines.size(), 5u);
        EXPECT_EQ(lines.back(), c.command);
    }
}

TEST(InputRecorder, ResizeAndPauseComeBetweenTheFramesTheyCameBetween) {
    InputRecorder recorder = startedRecorder();
    recorder.record({}, step);
    recorder.record({}, step);
    // A resize has to close the run being counted. Otherwise the three idle frames would merge
    // into "frames 3" and the replay would change size at the wrong moment. A pause closes the run
    // in the same way.
    recorder.resize(1080, 1920);
    recorder.record({}, step);
    recorder.pause();
    recorder.record(keyFrame(Key::Left), step);
    const std::vector<std::string> expected = {"seed 42", "screen 720 1280", "dt 0.015625", "load 12", "frames 2",
                                               "screen 1080 1920", "frames 1", "pause", "key left"};
    EXPECT_EQ(commands(recorder.text()), expected);
}

TEST(InputRecorder, TheSessionsLastSceneIsWhatTheReplayChecks) {
    InputRecorder recorder = startedRecorder();
    recorder.record({}, step);
    recorder.record({}, step);
    // Ending the session first writes out the two idle frames still being counted, so the scene is
    // checked after they have run.
    recorder.end(3);
    const std::vector<std::string> lines = commands(recorder.text());
    const std::vector<std::string> tail(lines.end() - 2, lines.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"frames 2", "expect scene 3"}));
}

TEST(InputRecorder, MouseClickInTheWindowIsWrittenFrameByFrame) {
    SdlInputSource source;
    // The window is 540 by 960 points over 1080 by 1920 pixels, so positions double: 270, 480
    // becomes 540, 960. That is the centre, so the result is the same from whichever edge y is
    // counted.
    source.setWindowSize(540, 960, 1080, 1920);
    InputRecorder recorder = startedRecorder();
    SDL_Event down{};
    // SDL_Event is a union whose members all start with the type, so setting it through button
    // also sets the event's own type.
    down.button.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 270;
    down.button.y = 480;
    SDL_Event up = down;
    up.button.type = SDL_MOUSEBUTTONUP;
    // Each inner list holds the events of one frame, and an empty one is a frame without events.
    // The finger still rests in the second frame, which gives "touch stationary", and the last two
    // frames are idle.
    for (const auto& events : std::vector<std::vector<SDL_Event>>{{down}, {}, {up}, {}, {}}) {
        for (const SDL_Event& event : events) source.handleEvent(event);
        recorder.record(source.nextFrame(), step);
    }
    const std::vector<std::string> lines = commands(recorder.text());
    const std::vector<std::string> tail(lines.begin() + 4, lines.end());
    const std::vector<std::string> expected = {"input touch began 540 960 pointer 540 960", "touch stationary 540 960",
                                               "touch ended 540 960", "frames 2"};
    EXPECT_EQ(tail, expected);
}

TEST(InputRecorder, WritesItsTextToTheFileOrSaysWhyItCannot) {
    InputRecorder recorder = startedRecorder();
    recorder.record(keyFrame(Key::Right), step);
    const std::filesystem::path file = std::filesystem::path(::testing::TempDir()) / "recorded-session.scn";
    recorder.write(file);
    std::ifstream in(file);
    // The extra parentheses around the first iterator are needed; without them the line would
    // declare a function instead of a string.
    const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(written, recorder.text());
    std::filesystem::remove(file);

    const std::filesystem::path nowhere = file.parent_path() / "no-such-folder" / "session.scn";
    try {
        recorder.write(nowhere);
        // FAIL records the failure and returns without throwing, so the handler below sees only
        // what write() throws.
        FAIL() << "wrote into a folder that does not exist";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find(nowhere.string()), std::string::npos) << error.what();
    }
}

TEST(InputRecorder, PreferenceKeyThatCannotBeOneWordIsRefused) {
    InputRecorder recorder({});
    // Quotes can hold a key with a space, but not one that contains a quote itself. It is refused
    // when set, before any text is made.
    EXPECT_THROW(recorder.setStartPreference("say \"hi\"", 1), std::invalid_argument);
}

}  // namespace
}  // namespace skyhop
