/*
 * Builds the JSON by joining strings: small helpers each return a finished fragment, and pageState
 * puts them in order. The values come from the engine, its preferences and the static step count
 * as they stand at the call, and nothing is kept between calls.
 */
#include "app/PageState.h"

#include "platform/core/GameObject.h"
#include "platform/engine/Engine.h"
#include "platform/ui/RichText.h"
#include "state/PreferenceKeys.h"
#include "state/Static.h"
#include "state/Tags.h"

#include <cmath>

namespace skyhop {

namespace {

std::string quoted(const std::string& text) {
    std::string json = "\"";
    for (char c : text) {
        // A quote or backslash gets a backslash before it, so a"b becomes a\"b; left bare, the
        // quote would end the JSON string early.
        if (c == '"' || c == '\\') json += '\\';
        json += c;
    }
    return json + "\"";
}

// Lanes lie 0.5 apart, lane 3 at x = 0.
std::string laneOf(const GameObject* ball) {
    if (!ball) return "null";
    // Rounds to the nearest lane, so a ball between two lanes still gets a whole number: x = -1.5
    // gives -3 + 3 = lane 0, and x = 0.5 gives 1 + 3 = lane 4.
    return std::to_string(static_cast<int>(std::lround(ball->transform().position().x * 2.0f)) + 3);
}

// Each button's text and centre, in pixels from the top left.
std::string buttons(const Engine& engine) {
    std::string list;
    for (const Gui::Element& element : engine.guiElements()) {
        if (element.kind != Gui::Element::Kind::Button) continue;
        const Rect& rect = element.rect;
        // The comma depends on what has been written, not on the element's index, so skipped
        // elements leave no stray commas.
        list += std::string(list.empty() ? "" : ",") + "{\"text\":" + quoted(RichText::plain(element.text)) +
                ",\"x\":" + std::to_string(std::lround(rect.x + rect.width / 2)) +
                ",\"y\":" + std::to_string(std::lround(rect.y + rect.height / 2)) + "}";
    }
    return "[" + list + "]";
}

float saved(Engine& engine, const FloatKey& key) {
    // With no preference store attached the key's default is given, so a balance is always a
    // number.
    return engine.hasPrefs() ? engine.prefs().getFloat(key.name, key.defaultValue) : key.defaultValue;
}

}  // namespace

std::string pageState(Engine& engine, int worldWidth) {
    return "{\"scene\":" + std::to_string(engine.scenes().activeSceneNumber()) +
           ",\"frames\":" + std::to_string(engine.time().frameCount()) +
           ",\"timeScale\":" + std::to_string(engine.time().timeScale) +
           ",\"lane\":" + laneOf(engine.scene().findWithTag(tags::player)) +
           ",\"steps\":" + std::to_string(Static::currentSteps) +
           ",\"gems\":" + std::to_string(saved(engine, keys::playerTotalCoins)) +
           ",\"hearts\":" + std::to_string(saved(engine, keys::playerRedHearts)) +
           ",\"calendar\":" + (engine.scene().find("calendarPopup") ? "true" : "false") +
           ",\"buttons\":" + buttons(engine) + ",\"worldWidth\":" + std::to_string(worldWidth) + "}";
}

}  // namespace skyhop
