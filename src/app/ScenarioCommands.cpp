#include "app/ScenarioCommands.h"

#include "app/ScenarioSession.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"

#include <charconv>
#include <map>
#include <variant>

namespace skyhop {

std::string formatNumber(float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

namespace {

using Compiler = ScenarioStep (*)(const ScenarioLine&);

constexpr int defaultUntilFrames = 600;

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// ---- set-up and time

ScenarioStep seed(const ScenarioLine& line) {
    line.expectWords(2, 2);
    const int value = line.integer(1);
    return [value](ScenarioSession& session) { session.engine().random().seed(static_cast<std::uint32_t>(value)); };
}

ScenarioStep frameTime(const ScenarioLine& line) {
    line.expectWords(2, 2);
    const float seconds = line.number(1);
    if (seconds < 0.0f) line.fail(1, "the frame time cannot be negative");
    return [seconds](ScenarioSession& session) { session.frameSeconds = seconds; };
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
    return [number, course](ScenarioSession& session) {
        SceneRequest request{number, course.empty() ? std::filesystem::path() : session.resolve(course)};
        session.engine().scenes().load(std::move(request));
        session.engine().scenes().applyPendingLoad();
        session.runFrame();
    };
}

ScenarioStep frames(const ScenarioLine& line) {
    line.expectWords(2, 2);
    const int count = line.integer(1);
    if (count < 0) line.fail(1, "the frame count cannot be negative");
    return [count](ScenarioSession& session) { session.runFrames(count); };
}

ScenarioStep seconds(const ScenarioLine& line) {
    line.expectWords(2, 2);
    const float span = line.number(1);
    return [span](ScenarioSession& session) {
        if (session.frameSeconds <= 0.0f) return;
        // Tolerates the rounding of summed frame times: 0.5 s at 1/60 s is 30 frames.
        float passed = 0.0f;
        while (passed < span - 1e-4f) {
            session.runFrame();
            passed += session.frameSeconds;
        }
    };
}

int untilLimit(const ScenarioLine& line, size_t index) {
    if (line.size() <= index) return defaultUntilFrames;
    const int limit = line.integer(index);
    if (limit < 0) line.fail(index, "the frame limit cannot be negative");
    return limit;
}

ScenarioStep until(const ScenarioLine& line) {
    const std::string& what = line.word(1);
    if (what == "active") {
        line.expectWords(3, 4);
        const std::string name = line.word(2);
        const int limit = untilLimit(line, 3);
        const int at = line.line();
        return [name, limit, at](ScenarioSession& session) {
            const bool found = session.runUntil([&] { return session.engine().scene().find(name) != nullptr; }, limit);
            session.expect(at, found, "an active " + name + " within " + std::to_string(limit) + " frames", "none");
        };
    }
    line.fail(1, "unknown condition '" + what + "'");
}

// ---- input

FrameInput keyFrame(Key key) {
    FrameInput input;
    input.keysDown.push_back(key);
    return input;
}

ScenarioStep key(const ScenarioLine& line) {
    line.expectWords(2, 2);
    const std::string& name = line.word(1);
    if (name != "left" && name != "right") line.fail(1, "expected left or right, got '" + name + "'");
    const Key pressed = name == "left" ? Key::Left : Key::Right;
    return [pressed](ScenarioSession& session) { session.runFrame(keyFrame(pressed)); };
}

FrameInput touchFrame(TouchPhase phase, glm::vec2 position) {
    FrameInput input;
    input.touches.push_back({0, phase, position});
    return input;
}

ScenarioStep touch(const ScenarioLine& line) {
    line.expectWords(4, 4);
    static const std::map<std::string, TouchPhase, std::less<>> phases{{"began", TouchPhase::Began},
                                                                       {"moved", TouchPhase::Moved},
                                                                       {"stationary", TouchPhase::Stationary},
                                                                       {"ended", TouchPhase::Ended}};
    const auto phase = phases.find(line.word(1));
    if (phase == phases.end()) line.fail(1, "expected began, moved, stationary or ended");
    const glm::vec2 position{line.number(2), line.number(3)};
    const TouchPhase touchPhase = phase->second;
    return [touchPhase, position](ScenarioSession& session) { session.runFrame(touchFrame(touchPhase, position)); };
}

ScenarioStep swipe(const ScenarioLine& line) {
    line.expectWords(2, 2);
    const float dx = line.number(1);
    return [dx](ScenarioSession& session) {
        const Screen& screen = session.engine().screen();
        const glm::vec2 centre{screen.width / 2.0f, screen.height / 2.0f};
        session.runFrame(touchFrame(TouchPhase::Began, centre));
        session.runFrame(touchFrame(TouchPhase::Ended, centre + glm::vec2(dx, 0.0f)));
    };
}

ScenarioStep pointer(const ScenarioLine& line) {
    line.expectWords(3, 3);
    const glm::vec2 position{line.number(1), line.number(2)};
    return [position](ScenarioSession& session) {
        FrameInput input;
        input.pointer = position;
        input.pointerPressed = input.pointerHeld = true;
        session.runFrame(std::move(input));
    };
}

ScenarioStep press(const ScenarioLine& line) {
    line.expectWords(2, 2);
    const std::string name = line.word(1);
    const int at = line.line();
    return [name, at](ScenarioSession& session) {
        const GameObject* object = session.engine().scene().find(name);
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
        input.guiPress = text;
        session.runFrame(std::move(input));
    };
}

ScenarioStep release(const ScenarioLine& line) {
    line.expectWords(1, 1);
    return [](ScenarioSession& session) { session.runFrame(); };
}

// ---- expectations

std::string describeStored(const std::optional<std::variant<float, int>>& stored) {
    if (!stored) return "none";
    if (const float* value = std::get_if<float>(&*stored)) return formatNumber(*value) + " (float)";
    return std::to_string(std::get<int>(*stored)) + " (int)";
}

ScenarioStep expectPref(const ScenarioLine& line) {
    line.expectWords(4, 4);
    const std::string key = line.word(2);
    const std::string want = line.word(3);
    const std::optional<float> wantValue = want == "none" ? std::nullopt : std::optional(line.number(3));
    const int at = line.line();
    return [key, want, wantValue, at](ScenarioSession& session) {
        const auto stored = session.engine().prefs().stored(key);
        const bool equal = stored && wantValue
                               ? std::visit([&](auto value) { return static_cast<float>(value) == *wantValue; }, *stored)
                               : !stored && !wantValue;
        session.expect(at, equal, key + " = " + want, describeStored(stored));
    };
}

ScenarioStep expectScene(const ScenarioLine& line) {
    line.expectWords(3, 3);
    const int number = line.integer(2);
    const int at = line.line();
    return [number, at](ScenarioSession& session) {
        const int active = session.engine().scenes().activeSceneNumber();
        session.expect(at, active == number, "scene " + std::to_string(number),
                       active == SceneManager::noScene ? "no scene" : "scene " + std::to_string(active));
    };
}

ScenarioStep expectActive(const ScenarioLine& line) {
    line.expectWords(4, 4);
    const std::string name = line.word(2);
    const bool wanted = line.yesNo(3);
    const int at = line.line();
    return [name, wanted, at](ScenarioSession& session) {
        const bool active = session.engine().scene().find(name) != nullptr;
        session.expect(at, active == wanted, std::string(wanted ? "an" : "no") + " active " + name,
                       active ? "one" : "none");
    };
}

// The label on an active object, or a failed expectation saying why there is none.
const TextLabel* findLabel(ScenarioSession& session, int at, const std::string& name, const std::string& expected) {
    const GameObject* object = session.engine().scene().find(name);
    const TextLabel* label = object ? object->getComponent<TextLabel>() : nullptr;
    if (!label) session.expect(at, false, expected, object ? "no text label on " + name : "no active " + name);
    return label;
}

ScenarioStep expectText(const ScenarioLine& line) {
    line.expectWords(4, 4);
    const std::string name = line.word(2);
    const std::string text = line.word(3);
    const int at = line.line();
    return [name, text, at](ScenarioSession& session) {
        const std::string expected = "text " + quoted(text) + " on " + name;
        if (const TextLabel* label = findLabel(session, at, name, expected))
            session.expect(at, label->text == text, expected, quoted(label->text));
    };
}

ScenarioStep expectFontSize(const ScenarioLine& line) {
    line.expectWords(4, 4);
    const std::string name = line.word(2);
    const int size = line.integer(3);
    const int at = line.line();
    return [name, size, at](ScenarioSession& session) {
        const std::string expected = "font size " + std::to_string(size) + " on " + name;
        if (const TextLabel* label = findLabel(session, at, name, expected))
            session.expect(at, label->fontSize == size, expected, std::to_string(label->fontSize));
    };
}

template <class Read>
ScenarioStep expectFloat(const ScenarioLine& line, std::string what, Read read) {
    line.expectWords(3, 3);
    const float want = line.number(2);
    const int at = line.line();
    return [want, at, what, read](ScenarioSession& session) {
        const float value = read(session.engine());
        session.expect(at, value == want, what + " " + formatNumber(want), formatNumber(value));
    };
}

ScenarioStep expectTimeScale(const ScenarioLine& line) {
    return expectFloat(line, "time scale", [](Engine& engine) { return engine.time().timeScale; });
}

ScenarioStep expectVolume(const ScenarioLine& line) {
    return expectFloat(line, "volume", [](Engine& engine) { return engine.audio().masterVolume(); });
}

ScenarioStep expectLog(const ScenarioLine& line) {
    line.expectWords(4, 4);
    const std::string text = line.word(2);
    const int times = line.integer(3);
    const int at = line.line();
    return [text, times, at](ScenarioSession& session) {
        const int written = session.engine().log().count(text);
        session.expect(at, written == times, "log " + quoted(text) + " " + std::to_string(times) + " times",
                       std::to_string(written));
    };
}

ScenarioStep expectSound(const ScenarioLine& line) {
    line.expectWords(4, 4);
    const std::string clip = line.word(2);
    const int times = line.integer(3);
    const int at = line.line();
    return [clip, times, at](ScenarioSession& session) {
        const int played = session.engine().audio().playCount(clip);
        session.expect(at, played == times, "sound " + clip + " played " + std::to_string(times) + " times",
                       std::to_string(played));
    };
}

ScenarioStep expect(const ScenarioLine& line) {
    static const std::map<std::string, Compiler, std::less<>> expectations{
        {"pref", expectPref},   {"scene", expectScene},         {"active", expectActive},
        {"text", expectText},   {"fontsize", expectFontSize},   {"timescale", expectTimeScale},
        {"volume", expectVolume}, {"log", expectLog},           {"sound", expectSound},
    };
    const auto found = expectations.find(line.word(1));
    if (found == expectations.end()) line.fail(1, "unknown expectation '" + line.word(1) + "'");
    return found->second(line);
}

const std::map<std::string, Compiler, std::less<>>& commands() {
    static const std::map<std::string, Compiler, std::less<>> table{
        {"seed", seed},   {"dt", frameTime},   {"screen", screen},   {"pref", pref},     {"load", load},
        {"frames", frames}, {"seconds", seconds}, {"until", until},  {"key", key},       {"touch", touch},
        {"swipe", swipe}, {"pointer", pointer}, {"press", press},   {"gui", gui},       {"release", release},
        {"expect", expect},
    };
    return table;
}

}  // namespace

ScenarioStep compileScenarioCommand(const ScenarioLine& line) {
    const auto found = commands().find(line.word(0));
    if (found == commands().end()) line.fail(0, "unknown command '" + line.word(0) + "'");
    return found->second(line);
}

}  // namespace skyhop
