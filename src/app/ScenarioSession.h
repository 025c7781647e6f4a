#pragma once

#include "app/HeadlessGame.h"
#include "app/ScenarioScript.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace skyhop {

// Passed and failed expectations over all files of one `skyhop scenario` run.
struct ScenarioTally {
    int passed = 0;
    int failed = 0;
};

// A service as its stand-in's own class: every scenario runs with the services' stand-ins, which
// scenarios steer and read beyond what the game asks of the service.
template <class StandIn, class Service>
StandIn& standIn(const std::unique_ptr<Service>& service) {
    auto* found = dynamic_cast<StandIn*>(service.get());
    if (!found) throw std::logic_error("scenarios need the services' stand-ins");
    return *found;
}

// One scenario file's run: a fresh headless game, and the expectations it counts.
class ScenarioSession {
public:
    ScenarioSession(std::filesystem::path file, const std::optional<std::filesystem::path>& dataDir,
                    ScenarioTally& tally);
    Engine& engine() { return game_.engine(); }
    GameContext& context() { return game_.context(); }
    HeadlessGame& game() { return game_; }
    const std::filesystem::path& file() const { return file_; }
    // A path named in the file, taken relative to the file's folder.
    std::filesystem::path resolve(const std::string& relative) const;

    void runFrame(FrameInput input = {}) { game_.runFrame(std::move(input)); }
    void runFrames(int count);
    // Runs frames until done() holds, at most maxFrames; false when it never did.
    template <class Condition>
    bool runUntil(Condition done, int maxFrames) {
        for (int frame = 0; frame < maxFrames && !done(); ++frame) runFrame();
        return done();
    }

    // Counts one expectation; a failed one prints "FILE:LINE: expected ..., got ...".
    void expect(int line, bool passed, const std::string& expected, const std::string& got);
    // How many expectations this file has counted so far.
    int expectations() const { return expectations_; }

private:
    std::filesystem::path file_;
    ScenarioTally& tally_;
    int expectations_ = 0;
    HeadlessGame game_;
};

}  // namespace skyhop
