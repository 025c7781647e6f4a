// Fuzzes the scenario reader: any text splits into lines and checks against the command tables, or
// gives a ScenarioError at a place of the text; nothing else escapes.
#include "FuzzChecks.h"
#include "app/ScenarioCommands.h"
#include "app/ScenarioScript.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        for (const skyhop::ScenarioLine& line : skyhop::splitScenario("fuzz.scn", text)) {
            if (!skyhop::compileScenarioCommand(line)) skyhop::fuzz::fault("a line checked into no step");
        }
    } catch (const skyhop::ScenarioError& error) {
        skyhop::fuzz::checkErrorPlace(error.what(), "fuzz.scn", text);
    }
    return 0;
}
