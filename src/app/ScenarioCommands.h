#pragma once

#include "app/ScenarioScript.h"

#include <functional>
#include <string>

namespace skyhop {

class ScenarioSession;

// A checked command, ready to run on a session.
using ScenarioStep = std::function<void(ScenarioSession&)>;

// Checks one line against the command it names and binds its arguments; a ScenarioError names
// the offending word.
ScenarioStep compileScenarioCommand(const ScenarioLine& line);

// A float as the game stores it, without trailing zeros ("26", "0.5").
std::string formatNumber(float value);

}  // namespace skyhop
