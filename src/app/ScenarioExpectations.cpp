/*
 * Turns "expect" lines about the engine into steps: preferences, scenes, objects, labels, log,
 * sounds, GUI buttons and sprites. Each function works in two stages: when the line is compiled it
 * checks the word count and converts the words, and the lambda it returns reads the session when
 * the step runs. The lambdas therefore hold copies of the words and the line number, not the line,
 * and look objects up by name at that moment. Results go to session.expect with the line number,
 * the verdict, the text wanted and the text found. The table filled at the end ties each word to
 * its function.
 */
#include "app/ScenarioCommands.h"

#include "app/ScenarioSession.h"
#include "course/finishSign.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/RichText.h"
#include "platform/ui/TextLabel.h"

#include <algorithm>
#include <cmath>
#include <variant>

namespace skyhop {

namespace {

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// Names the stored type as well as the value, such as "3 (int)", because expectPref compares both
// types as floats and the verdict alone would not tell them apart.
std::string describeStored(const std::optional<std::variant<float, int>>& stored) {
    if (!stored) return "none";
    if (const float* value = std::get_if<float>(&*stored)) return formatFloat(*value) + " (float)";
    return std::to_string(std::get<int>(*stored)) + " (int)";
}

ScenarioStep expectPref(const ScenarioLine& line) {
    line.expectWords(4, 4);
    const std::string key = line.word(2);
    const std::string want = line.word(3);
    // The word "none" is picked out before any conversion, so line.number sees the other words
    // only. An empty wantValue then stands for "this key must not be stored".
    const std::optional<float> wantValue = want == "none" ? std::nullopt : std::optional(line.number(3));
    const int at = line.line();
    return [key, want, wantValue, at](ScenarioSession& session) {
        const auto stored = session.engine().prefs().stored(key);
        // With a value on both sides the numbers are compared as floats, so a stored int 3 and a
        // stored float 3 both match "3". Otherwise the check passes only if both are absent; a
        // value on one side alone fails. The && ahead of the visit also keeps either optional from
        // being dereferenced while empty.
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
        // The absence of a scene has its own number, noScene, which is put into words here so that
        // the report doesn't show it as if it were a scene.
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
        // Asks only whether the lookup finds an object; "one" in the report doesn't mean exactly
        // one. Use expectCount where the number matters.
        const bool active = session.engine().scene().find(name) != nullptr;
        session.expect(at, active == wanted, std::string(wanted ? "an" : "no") + " active " + name,
                       active ? "one" : "none");
    };
}

// The label on an active object, or a failed expectation saying why there is none.
const TextLabel* findLabel(ScenarioSession& session, int at, const std::string& name, const std::string& expected) {
    const GameObject* object = session.engine().scene().find(name);
    const TextLabel* label = object ? object->getComponent<TextLabel>() : nullptr;
    // The failure is reported here, with the reason, so a caller that gets null must simply stop.
    // Reporting again would give one line two results.
    if (!label) session.expect(at, false, expected, object ? "no text label on " + name : "no active " + name);
    return label;
}

ScenarioStep expectText(const ScenarioLine& line) {
    line.expectWords(4, 4);
    const std::string name = line.word(2);
    const std::string text = line.word(3);
    const int at = line.line();
    return [name, text, at](ScenarioSession& session) {
        // Built before the lookup because findLabel needs the same wording for its own failure
        // report.
        const std::string expected = "text " + quoted(text) + " on " + name;
        if (const TextLabel* label = findLabel(session, at, name, expected))
            session.expect(at, label->text == text, expected, quoted(label->text));
    };
}

ScenarioStep expectFontSize(const ScenarioLine& line) {
    line.expectWords(4, 4);
    const std::string name = line.word(2);
    // Read as a whole number at compile time and compared without tolerance.
    const int size = line.integer(3);
    const int at = line.line();
    return [name, size, at](ScenarioSession& session) {
        const std::string expected = "font size " + std::to_string(size) + " on " + name;
        if (const TextLabel* label = findLabel(session, at, name, expected))
            session.expect(at, label->fontSize == size, expected, std::to_string(label->fontSize));
    };
}

// Goes through expectNumber, which also checks the word count. Its comparison is exact, so "expect
// timescale 0.5" needs the very float that 0.5 converts to, unlike the source volume and position
// checks below.
ScenarioStep expectTimeScale(const ScenarioLine& line) {
    return expectNumber(line, "time scale", [](ScenarioSession& session) { return session.engine().time().timeScale; });
}

// This is the master volume of the whole audio system, compared exactly; expectSourceVolume looks
// at the source of a single object.
ScenarioStep expectVolume(const ScenarioLine& line) {
    return expectNumber(line, "volume", [](ScenarioSession& session) { return session.engine().audio().masterVolume(); });
}

ScenarioStep expectLog(const ScenarioLine& line) {
    line.expectWords(4, 4);
    const std::string text = line.word(2);
    const int times = line.integer(3);
    const int at = line.line();
    return [text, times, at](ScenarioSession& session) {
        const int written = session.engine().log().count(text);
        // The count must match exactly: with 2 wanted, 3 fails just as 1 does. A wanted count of 0
        // states that the text is not in the log.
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
        // An exact count too, so 0 checks that the clip has not been played.
        session.expect(at, played == times, "sound " + clip + " played " + std::to_string(times) + " times",
                       std::to_string(played));
    };
}

// The volume of the audio source on an active object, within 0.00001: fades add a float step a frame.
ScenarioStep expectSourceVolume(const ScenarioLine& line) {
    line.expectWords(4, 4);
    const std::string name = line.word(2);
    const float want = line.number(3);
    const int at = line.line();
    return [name, want, at](ScenarioSession& session) {
        const GameObject* object = session.engine().scene().find(name);
        const AudioSource* source = object ? object->getComponent<AudioSource>() : nullptr;
        const std::string expected = "source volume " + formatFloat(want) + " on " + name;
        // A null source has two causes, no object or an object without a source; testing object
        // again tells the report which it was.
        if (!source) {
            session.expect(at, false, expected, object ? "no audio source on " + name : "no active " + name);
            return;
        }
        // With 0.5 wanted, 0.500005 passes and 0.50002 fails.
        session.expect(at, std::abs(source->volume() - want) <= 1e-5f, expected, formatFloat(source->volume()));
    };
}

// Whether the last GUI pass drew a button whose visible text is TEXT.
ScenarioStep expectGui(const ScenarioLine& line) {
    line.expectWords(4, 4);
    const std::string text = line.word(2);
    const bool wanted = line.yesNo(3);
    const int at = line.line();
    return [text, wanted, at](ScenarioSession& session) {
        const auto& elements = session.engine().guiElements();
        // Other kinds of element with the same text don't count, and the text is compared in its
        // plain form, so a scenario writes it without rich text markup.
        const bool drawn = std::any_of(elements.begin(), elements.end(), [&](const Gui::Element& element) {
            return element.kind == Gui::Element::Kind::Button && RichText::plain(element.text) == text;
        });
        session.expect(at, drawn == wanted, std::string(wanted ? "a" : "no") + " GUI button " + quoted(text),
                       drawn ? "one" : "none");
    };
}

// The active object of that name, or a failed expectation saying there is none.
const GameObject* findActive(ScenarioSession& session, int at, const std::string& name, const std::string& expected) {
    const GameObject* object = session.engine().scene().find(name);
    // As in findLabel, the failure is already reported when null comes back, so callers leave
    // without another expect.
    if (!object) session.expect(at, false, expected, "no active " + name);
    return object;
}

ScenarioStep expectPosition(const ScenarioLine& line) {
    line.expectWords(5, 5);
    const std::string name = line.word(2);
    const std::string axisName = line.word(3);
    // The place of the letter in "xyz" doubles as the component index into the position: x is 0, y
    // is 1, z is 2.
    const size_t axis = std::string_view("xyz").find(axisName);
    // Both tests are needed. The search also succeeds for "xy", "yz" or an empty word, which the
    // length test refuses, while a single letter such as "w" passes the length test and is caught
    // by npos.
    if (axisName.size() != 1 || axis == std::string_view::npos) line.fail(3, "expected x, y or z, got '" + axisName + "'");
    const float want = line.number(4);
    const int at = line.line();
    return [name, axisName, axis, want, at](ScenarioSession& session) {
        const std::string expected = name + " at " + axisName + " " + formatFloat(want);
        if (const GameObject* object = findActive(session, at, name, expected)) {
            const float value = object->transform().position()[static_cast<int>(axis)];
            // With 2 wanted, 2.0005 passes and 2.002 fails, so a scenario can give rounded
            // coordinates.
            session.expect(at, std::abs(value - want) <= 0.001f, expected, formatFloat(value));
        }
    };
}

ScenarioStep expectCollider(const ScenarioLine& line) {
    line.expectWords(4, 4);
    const std::string name = line.word(2);
    const std::string state = line.word(3);
    // Refused while the line is compiled. Without this, a misspelt "on" would become wanted ==
    // false and check for the opposite state.
    if (state != "on" && state != "off") line.fail(3, "expected on or off, got '" + state + "'");
    const bool wanted = state == "on";
    const int at = line.line();
    return [name, state, wanted, at](ScenarioSession& session) {
        const std::string expected = "the collider of " + name + " " + state;
        const GameObject* object = findActive(session, at, name, expected);
        if (!object) return;
        const auto* collider = object->getComponent<Collider>();
        if (!collider) {
            session.expect(at, false, expected, "no collider on " + name);
            return;
        }
        // Reads the collider's own enabled flag; that the object is active was settled by
        // findActive.
        session.expect(at, collider->enabled == wanted, expected, collider->enabled ? "on" : "off");
    };
}

ScenarioStep expectCount(const ScenarioLine& line) {
    line.expectWords(4, 4);
    const std::string name = line.word(2);
    const int want = line.integer(3);
    const int at = line.line();
    return [name, want, at](ScenarioSession& session) {
        int count = 0;
        // Goes through the whole object list, since find returns a single object. Prefabs and
        // objects inactive through themselves or a parent are left out, so a name with two live
        // copies, one inactive copy and a prefab counts as 2.
        for (const auto& object : session.engine().scene().objects())
            if (object->name() == name && object->activeInHierarchy() && !object->isPrefab()) ++count;
        session.expect(at, count == want, std::to_string(want) + " active " + name, std::to_string(count));
    };
}

ScenarioStep expectSprite(const ScenarioLine& line) {
    line.expectWords(4, 4);
    const std::string name = line.word(2);
    const std::string field = line.word(3);
    const int at = line.line();
    return [name, field, at](ScenarioSession& session) {
        const std::string expected = name + " showing its " + field;
        const GameObject* object = findActive(session, at, name, expected);
        if (!object) return;
        const auto* renderer = object->getComponent<SpriteRenderer>();
        const auto* sign = object->getComponent<finishSign>();
        // The wanted picture comes from the finishSign on the same object. It is null when there
        // is no finishSign or when the field yields no sprite.
        const SpriteRef wanted = sign ? sign->field(field) : nullptr;
        // A null wanted must fail here: compared below, it would match a renderer that shows
        // nothing. If the renderer is missing as well, the report names the renderer.
        if (!renderer || !wanted) {
            session.expect(at, false, expected, renderer ? "no sprite field " + field : "no sprite renderer on " + name);
            return;
        }
        // The sprite references are compared; the name serves the report only.
        session.expect(at, renderer->sprite == wanted, expected,
                       renderer->sprite ? "sprite \"" + renderer->sprite->name() + "\"" : "no sprite");
    };
}

}  // namespace

// The keys are the words that follow "expect". Because insert keeps an entry that already exists,
// a new word must differ from those the game and home commands add to the same map, or whichever
// is added later has no effect.
void addEngineExpectations(ScenarioCommandTable& table) {
    table.expectations.insert({{"pref", expectPref},         {"scene", expectScene},   {"active", expectActive},
                               {"text", expectText},         {"fontsize", expectFontSize},
                               {"timescale", expectTimeScale}, {"volume", expectVolume}, {"log", expectLog},
                               {"sound", expectSound}, {"sourcevolume", expectSourceVolume}, {"gui", expectGui},
                               {"position", expectPosition}, {"collider", expectCollider},
                               {"count", expectCount},       {"sprite", expectSprite}});
}

}  // namespace skyhop
