#pragma once

#include "app/ScenarioScript.h"
#include "app/ScenarioSession.h"
#include "platform/core/FloatText.h"

#include <functional>
#include <map>
#include <string>

namespace skyhop {

class ScenarioSession;

// A checked command, ready to run on a session.
using ScenarioStep = std::function<void(ScenarioSession&)>;
// Checks a line's words and binds them into a step.
using ScenarioCompiler = ScenarioStep (*)(const ScenarioLine&);

// The commands by their first word, the expectations by the word after "expect", and the
// conditions by the word after "until".
struct ScenarioCommandTable {
    std::map<std::string, ScenarioCompiler, std::less<>> commands;
    std::map<std::string, ScenarioCompiler, std::less<>> expectations;
    std::map<std::string, ScenarioCompiler, std::less<>> conditions;
};

// Commands that drive the engine alone, what they can expect of it, and the commands and
// expectations of the game's components.
void addEngineCommands(ScenarioCommandTable& table);
void addEngineExpectations(ScenarioCommandTable& table);
void addGameCommands(ScenarioCommandTable& table);
// Steering the advert stand-in, and what it shows.
void addAdvertCommands(ScenarioCommandTable& table);
// Steering the home screen's services (calendar, clock), and what they hold (reminders).
void addHomeCommands(ScenarioCommandTable& table);

// Checks one line against the command it names and binds its arguments; a ScenarioError names
// the offending word.
ScenarioStep compileScenarioCommand(const ScenarioLine& line);

// The optional frame limit of an "until" line at index; 600 frames when absent.
int untilLimit(const ScenarioLine& line, size_t index);

// "expect WHAT N": passes when read(session) equals N exactly.
template <class Read>
ScenarioStep expectNumber(const ScenarioLine& line, std::string what, Read read) {
    line.expectWords(3, 3);
    const float want = line.number(2);
    const int at = line.line();
    return [want, at, what, read](ScenarioSession& session) {
        const float value = static_cast<float>(read(session));
        session.expect(at, value == want, what + " " + formatFloat(want), formatFloat(value));
    };
}

}  // namespace skyhop
