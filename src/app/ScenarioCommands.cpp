/*
 * Compiles scenario lines into steps and holds the commands that drive the engine: settings, time,
 * input and waiting. compileScenarioCommand looks up a line's first word in one shared table, and
 * the compiler found there checks the words and returns a closure; "expect" and "until" look up
 * the second word in the same way. Mistakes in the text come out while compiling, whereas what
 * depends on the running game, such as the scene or the frame time, is read inside the step. Steps
 * share nothing but the session, so their order in the script is what counts.
 */
#include "app/ScenarioCommands.h"

#include "app/ScenarioSession.h"
#include "platform/physics/Camera.h"
#include "platform/physics/Collider.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Button.h"

#include <charconv>
#include <map>

namespace skyhop {

namespace {

// Used when an "until" line gives no limit; at 1/60 s a frame it is ten seconds.
constexpr int defaultUntilFrames = 600;
constexpr float maxFrameSeconds = 1.0f;
constexpr float maxSeconds = 3600.0f;
// An hour of frames at 1/60 s, and more: no command may hold the runner longer than that.
constexpr int maxFramesPerCommand = 1'000'000;

// ---- set-up and time

ScenarioStep seed(const ScenarioLine& line) {
    line.expectWords(2, 2);
    const std::string& text = line.word(1);
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Both tests are needed: "12x" parses as 12 without an error but stops before the end of the
    // word, while "-1" and 4294967296 give an error.
    if (error != std::errc() || end != text.data() + text.size()) line.fail(1, "expected a seed from 0 to 4294967295");
    return [value](ScenarioSession& session) { session.engine().random().seed(value); };
}

ScenarioStep frameTime(const ScenarioLine& line) {
    line.expectWords(2, 2);
    const float seconds = line.number(1);
    // Written so that NaN fails too.
    if (!(seconds > 0.0f && seconds <= maxFrameSeconds))
        line.fail(1, "the frame time must be more than 0 and at most 1 second, got '" + line.word(1) + "'");
    // Stays in force for the frames that follow, until another line changes it.
    return [seconds](ScenarioSession& session) { session.game().frameSeconds = seconds; };
}

ScenarioStep screen(const ScenarioLine& line) {
    line.expectWords(3, 3);
    const int width = line.integer(1);
    const int height = line.integer(2);
    if (width <= 0 || height <= 0) line.fail(1, "the screen needs a positive size");
    return [width, height](ScenarioSession& session) { session.engine().screen() = {width, height}; };
}

ScenarioStep pref(const ScenarioLine& line) {
    line.expectWords(4, 4);
    // The type decides both how the value is parsed and which setter the step calls, so the two
    // cannot disagree. The key is not checked against any list.
    const std::string& type = line.word(1);
    const std::string key = line.word(2);
    if (type == "float") {
        const float value = line.number(3);
        return [key, value](ScenarioSession& session) { session.engine().prefs().setFloat(key, value); };
    }
    if (type == "int") {
        const int value = line.integer(3);
        return [key, value](ScenarioSession& session) { session.engine().prefs().setInt(key, value); };
    }
    line.fail(1, "expected float or int, got '" + type + "'");
}

ScenarioStep load(const ScenarioLine& line) {
    line.expectWords(2, 3);
    const int number = line.integer(1);
    const std::string course = line.size() > 2 ? line.word(2) : std::string();
    const int at = line.line();
    return [number, course, at](ScenarioSession& session) {
        // An empty path stands for no course file. A given one is resolved through the session, so
        // that happens when the step runs, not when the line is compiled.
        const SceneRequest request{number, course.empty() ? std::filesystem::path() : session.resolve(course)};
        try {
            session.game().load(request);
        } catch (const std::runtime_error& error) {
            // Whatever the file goes on to check would be checked on the wrong scene.
            throw ScenarioError(session.file(), at, error.what());
        }
    };
}

ScenarioStep frames(const ScenarioLine& line) {
    line.expectWords(2, 2);
    const int count = line.integer(1);
    if (count < 0 || count > maxFramesPerCommand)
        line.fail(1, "the frame count must be from 0 to " + std::to_string(maxFramesPerCommand));
    return [count](ScenarioSession& session) { session.runFrames(count); };
}

ScenarioStep seconds(const ScenarioLine& line) {
    line.expectWords(2, 2);
    const float span = line.number(1);
    if (!(span >= 0.0f && span <= maxSeconds))
        line.fail(1, "the time to run must be from 0 to 3600 seconds, got '" + line.word(1) + "'");
    const int at = line.line();
    return [span, at](ScenarioSession& session) {
        // Read when the step runs, as an earlier line may have changed it, so the frame limit
        // cannot be checked while compiling. 3600 s at 1/60 s is 216,000 frames and passes; at
        // 0.001 s it would be 3.6 million and is refused before any frame runs.
        const float frameSeconds = session.game().frameSeconds;
        if (span / frameSeconds > static_cast<float>(maxFramesPerCommand))
            throw ScenarioError(session.file(), at,
                                formatFloat(span) + " seconds at a frame time of " + formatFloat(frameSeconds) +
                                    " s would run more than " + std::to_string(maxFramesPerCommand) + " frames");
        // Tolerates the rounding of summed frame times: 0.5 s at 1/60 s is 30 frames.
        float passed = 0.0f;
        // A span of 0 runs no frame, and a part of a frame is run as a whole one: 0.02 s at 1/60 s
        // takes two frames.
        while (passed < span - 1e-4f) {
            session.runFrame();
            passed += frameSeconds;
        }
    };
}

}  // namespace

// Reads the optional frame limit at the end of an "until" line, where index is the place it would
// have. It lies outside the unnamed namespace, so conditions defined in other files can use it
// too. A limit of 0 is accepted.
int untilLimit(const ScenarioLine& line, size_t index) {
    if (line.size() <= index) return defaultUntilFrames;
    const int limit = line.integer(index);
    if (limit < 0 || limit > maxFramesPerCommand)
        line.fail(index, "the frame limit must be from 0 to " + std::to_string(maxFramesPerCommand));
    return limit;
}

namespace {

ScenarioStep untilActive(const ScenarioLine& line) {
    line.expectWords(3, 4);
    const std::string name = line.word(2);
    const int limit = untilLimit(line, 3);
    const int at = line.line();
    return [name, limit, at](ScenarioSession& session) {
        // The scene is asked for inside the condition, so that a scene loaded during the wait is
        // searched as well. Running out of frames becomes a failed expectation, not an error in
        // the script.
        const bool found = session.runUntil([&] { return session.engine().scene().find(name) != nullptr; }, limit);
        session.expect(at, found, "an active " + name + " within " + std::to_string(limit) + " frames", "none");
    };
}

// ---- input

FrameInput keyFrame(Key key) {
    FrameInput input;
    input.keysDown.push_back(key);
    return input;
}

Key keyOf(const ScenarioLine& line, size_t index) {
    static const std::map<std::string, Key, std::less<>> keys{
        {"left", Key::Left}, {"right", Key::Right}, {"enter", Key::Enter}, {"escape", Key::Escape}, {"pause", Key::Pause}};
    const auto found = keys.find(line.word(index));
    // An unknown name fails the line while compiling, so a step always holds a real key.
    if (found == keys.end())
        line.fail(index, "expected left, right, enter, escape or pause, got '" + line.word(index) + "'");
    return found->second;
}

PadButton padButtonOf(const ScenarioLine& line, size_t index) {
    static const std::map<std::string, PadButton, std::less<>> buttons{{"left", PadButton::Left},
                                                                       {"right", PadButton::Right},
                                                                       {"a", PadButton::A},
                                                                       {"b", PadButton::B},
                                                                       {"start", PadButton::Start}};
    const auto found = buttons.find(line.word(index));
    if (found == buttons.end()) line.fail(index, "expected left, right, a, b or start, got '" + line.word(index) + "'");
    return found->second;
}

ScenarioStep key(const ScenarioLine& line) {
    line.expectWords(2, 2);
    const Key pressed = keyOf(line, 1);
    return [pressed](ScenarioSession& session) { session.runFrame(keyFrame(pressed)); };
}

ScenarioStep pad(const ScenarioLine& line) {
    line.expectWords(2, 2);
    // The button is turned into the key it stands for, so the game gets a pad press as an ordinary
    // key press and the frame is built as for "key".
    const Key pressed = keyOf(padButtonOf(line, 1));
    return [pressed](ScenarioSession& session) { session.runFrame(keyFrame(pressed)); };
}

FrameInput touchFrame(TouchPhase phase, glm::vec2 position) {
    FrameInput input;
    // Touches made here all have id 0, so "began" on one line and "ended" on a later one belong to
    // the same finger.
    input.touches.push_back({0, phase, position});
    return input;
}

TouchPhase phaseOf(const ScenarioLine& line, size_t index) {
    static const std::map<std::string, TouchPhase, std::less<>> phases{{"began", TouchPhase::Began},
                                                                       {"moved", TouchPhase::Moved},
                                                                       {"stationary", TouchPhase::Stationary},
                                                                       {"ended", TouchPhase::Ended}};
    const auto phase = phases.find(line.word(index));
    if (phase == phases.end()) line.fail(index, "expected began, moved, stationary or ended");
    return phase->second;
}

// Each phase takes a line and a frame of its own; a full touch is written as several lines.
ScenarioStep touch(const ScenarioLine& line) {
    line.expectWords(4, 4);
    const TouchPhase phase = phaseOf(line, 1);
    const glm::vec2 position{line.number(2), line.number(3)};
    return [phase, position](ScenarioSession& session) { session.runFrame(touchFrame(phase, position)); };
}

ScenarioStep swipe(const ScenarioLine& line) {
    line.expectWords(2, 2);
    const float dx = line.number(1);
    return [dx](ScenarioSession& session) {
        // The screen size is taken when the step runs, after any "screen" line before it. On 540
        // by 960, "swipe 100" begins at (270, 480) and ends one frame later at (370, 480); a
        // negative distance goes left.
        const Screen& screen = session.engine().screen();
        const glm::vec2 centre{screen.width / 2.0f, screen.height / 2.0f};
        session.runFrame(touchFrame(TouchPhase::Began, centre));
        session.runFrame(touchFrame(TouchPhase::Ended, centre + glm::vec2(dx, 0.0f)));
    };
}

// Adds a pointer press to the given input and leaves its keys and touches alone, so "input" can
// combine them; by default it starts from an empty frame.
FrameInput pointerFrame(float x, float y, FrameInput input = {}) {
    input.pointer = {x, y};
    input.pointerPressed = input.pointerHeld = true;
    return input;
}

// One frame of several inputs at once, as a recorded session writes them:
//     input key left touch began 540 960 touch 1 moved 20 30 pointer 540 960
FrameInput inputItems(const ScenarioLine& line) {
    FrameInput input;
    size_t i = 1;
    // Each item moves i past its own words, so i is at the start of an item whenever the loop
    // comes round.
    while (i < line.size()) {
        const std::string& item = line.word(i);
        if (item == "key") {
            input.keysDown.push_back(keyOf(line, i + 1));
            i += 2;
        } else if (item == "touch") {
            int id = 0;
            // The id is optional and told from a phase by being all digits. Stepping i over it
            // puts the phase and the position at the same offsets either way: "touch 1 moved 20
            // 30" gives id 1, "touch moved 20 30" id 0.
            if (line.word(i + 1).find_first_not_of("0123456789") == std::string::npos) id = line.integer(++i);
            input.touches.push_back({id, phaseOf(line, i + 1), {line.number(i + 2), line.number(i + 3)}});
            i += 4;
        } else if (item == "pointer") {
            // A second pointer item on a line replaces the first, whereas keys and touches add up.
            input = pointerFrame(line.number(i + 1), line.number(i + 2), std::move(input));
            i += 3;
        } else {
            line.fail(i, "expected key, touch or pointer, got '" + item + "'");
        }
    }
    return input;
}

ScenarioStep input(const ScenarioLine& line) {
    line.expectWords(2, 1000);
    FrameInput frame = inputItems(line);
    return [frame](ScenarioSession& session) { session.runFrame(frame); };
}

// Like "resume", it only calls the engine and runs no frame, so a later line has to run one for
// the game to go on.
ScenarioStep pauseCommand(const ScenarioLine& line) {
    line.expectWords(1, 1);
    return [](ScenarioSession& session) { session.engine().requestPause(); };
}

ScenarioStep resumeCommand(const ScenarioLine& line) {
    line.expectWords(1, 1);
    return [](ScenarioSession& session) { session.engine().focusRegained(); };
}

ScenarioStep pointer(const ScenarioLine& line) {
    line.expectWords(3, 3);
    const float x = line.number(1);
    const float y = line.number(2);
    return [x, y](ScenarioSession& session) { session.runFrame(pointerFrame(x, y)); };
}

// Where the main camera sees the centre of the active object's collider, or a failed
// expectation saying what is missing.
std::optional<glm::vec2> screenPointOf(ScenarioSession& session, int at, const std::string& name) {
    Scene& scene = session.engine().scene();
    const GameObject* object = scene.find(name);
    const Collider* collider = object ? object->getComponent<Collider>() : nullptr;
    const Camera* camera = Camera::main(scene);
    if (!collider || !camera) {
        // Names the first thing missing, in the order in which each depends on the one before: the
        // object, its collider, then the camera.
        const std::string got = !object ? "none" : !collider ? "no collider on it" : "no main camera";
        session.expect(at, false, "a collider on an active " + name + " in view", got);
        return std::nullopt;
    }
    // The collider's centre is in the object's own space; the fourth component of 1 makes the
    // matrix apply the object's position as well as its turn and scale.
    const glm::vec3 centre = object->transform().localToWorld() * glm::vec4(collider->center, 1.0f);
    return glm::vec2(camera->worldToScreenPoint(centre));
}

ScenarioStep tap(const ScenarioLine& line) {
    line.expectWords(2, 2);
    const std::string name = line.word(1);
    const int at = line.line();
    return [name, at](ScenarioSession& session) {
        const std::optional<glm::vec2> point = screenPointOf(session, at, name);
        // When the object cannot be found the touch goes to (-1, -1), outside the screen. The two
        // frames are run all the same, so a failed tap takes as many frames as a good one and the
        // later lines keep their timing.
        const glm::vec2 position = point.value_or(glm::vec2(-1.0f));
        session.runFrame(touchFrame(TouchPhase::Began, position));
        session.runFrame(touchFrame(TouchPhase::Ended, position));
    };
}

ScenarioStep click(const ScenarioLine& line) {
    line.expectWords(2, 2);
    const std::string name = line.word(1);
    const int at = line.line();
    return [name, at](ScenarioSession& session) {
        const std::optional<glm::vec2> point = screenPointOf(session, at, name);
        // A miss runs an empty frame in place of the click, which keeps the frame count the same.
        session.runFrame(point ? pointerFrame(point->x, point->y) : FrameInput{});
    };
}

// Serves both "contact" and "trigger", which differ only in the flag sent with the tag. The
// contact is put into the frame's input by tag alone, so no object has to be near the ball.
template <bool trigger>
ScenarioStep injectedContact(const ScenarioLine& line) {
    line.expectWords(2, 2);
    const std::string tag = line.word(1);
    return [tag](ScenarioSession& session) {
        FrameInput input;
        input.contacts.push_back({tag, trigger});
        session.runFrame(std::move(input));
    };
}

ScenarioStep press(const ScenarioLine& line) {
    line.expectWords(2, 2);
    const std::string name = line.word(1);
    const int at = line.line();
    return [name, at](ScenarioSession& session) {
        const GameObject* object = session.engine().scene().find(name);
        // The name goes into the frame even when this finds no button; the failed expectation is
        // what tells the script's writer.
        const bool control = object && object->getComponent<Button>() != nullptr;
        session.expect(at, control, "a control on an active " + name, object ? "no control on it" : "none");
        FrameInput input;
        input.pressedControl = name;
        session.runFrame(std::move(input));
    };
}

ScenarioStep gui(const ScenarioLine& line) {
    line.expectWords(2, 2);
    const std::string text = line.word(1);
    return [text](ScenarioSession& session) {
        FrameInput input;
        // Whether a GUI button with this text is on screen is not tested here, unlike in "press".
        input.guiPress = text;
        session.runFrame(std::move(input));
    };
}

ScenarioStep release(const ScenarioLine& line) {
    line.expectWords(1, 1);
    // A frame with no input given, for letting go of what the frame before pressed.
    return [](ScenarioSession& session) { session.runFrame(); };
}

const ScenarioCommandTable& commandTable() {
    // Filled once, at first use, and constant from then on. A new group of commands has to be
    // added here to be found, and of two groups that define the same name the earlier one wins.
    static const ScenarioCommandTable table = [] {
        ScenarioCommandTable all;
        addEngineCommands(all);
        addEngineExpectations(all);
        addGameCommands(all);
        addAdvertCommands(all);
        addHomeCommands(all);
        return all;
    }();
    return table;
}

ScenarioStep compileFrom(const std::map<std::string, ScenarioCompiler, std::less<>>& compilers, const ScenarioLine& line,
                         const char* what) {
    // The whole line is handed on, so the compiler found counts its words from the command itself:
    // in "until active menu 60" it is chosen by word 1 and reads the name from word 2 and the
    // limit from word 3.
    const auto found = compilers.find(line.word(1));
    if (found == compilers.end()) line.fail(1, std::string("unknown ") + what + " '" + line.word(1) + "'");
    return found->second(line);
}

// Stands in the table it searches. That works because the table is only asked for when a line is
// compiled, not while it is being filled.
ScenarioStep expect(const ScenarioLine& line) { return compileFrom(commandTable().expectations, line, "expectation"); }

ScenarioStep until(const ScenarioLine& line) { return compileFrom(commandTable().conditions, line, "condition"); }

}  // namespace

void addEngineCommands(ScenarioCommandTable& table) {
    // The names on the left are what a script writes, and a few differ from their functions, as
    // "dt" does from frameTime.
    table.commands.insert({{"seed", seed},     {"dt", frameTime},   {"screen", screen}, {"pref", pref},
                           {"load", load},     {"frames", frames},  {"seconds", seconds}, {"until", until},
                           {"key", key},       {"touch", touch},    {"swipe", swipe},   {"pointer", pointer},
                           {"press", press},   {"gui", gui},        {"release", release}, {"expect", expect},
                           {"tap", tap},       {"click", click},    {"contact", injectedContact<false>},
                           {"trigger", injectedContact<true>}, {"input", input}, {"pause", pauseCommand},
                           {"resume", resumeCommand}, {"pad", pad}});
    table.conditions.insert({{"active", untilActive}});
}

// The way in for each line of a scenario. It runs nothing itself: an unknown first word fails the
// line, and otherwise the step is returned for the caller to carry out.
ScenarioStep compileScenarioCommand(const ScenarioLine& line) {
    const auto& commands = commandTable().commands;
    const auto found = commands.find(line.word(0));
    if (found == commands.end()) line.fail(0, "unknown command '" + line.word(0) + "'");
    return found->second(line);
}

}  // namespace skyhop
