#include "app/ScenarioSession.h"

#include "platform/core/PrintableText.h"
#include "scenes/GameContext.h"
#include "services/DailyRewardCalendar.h"
#include "services/HouseAdverts.h"

#include <iostream>

namespace skyhop {

ScenarioSession::ScenarioSession(std::filesystem::path file, const std::optional<std::filesystem::path>& dataDir,
                                 ScenarioTally& tally)
    : file_(std::move(file)), tally_(tally), game_(dataDir) {
    standIn<HouseAdverts>(context().services.adverts).holdEverythingReady();
    // A scenario starts as a player who has seen today's calendar open by itself, so the home
    // screen is free to play; a day later it opens by itself again.
    standIn<DailyRewardCalendar>(context().services.calendar).markOpenedToday();
}

std::filesystem::path ScenarioSession::resolve(const std::string& relative) const {
    return file_.parent_path() / relative;
}

void ScenarioSession::runFrames(int count) {
    for (int frame = 0; frame < count; ++frame) runFrame();
}

void ScenarioSession::expect(int line, bool passed, const std::string& expected, const std::string& got) {
    ++expectations_;
    if (passed) {
        ++tally_.passed;
        return;
    }
    ++tally_.failed;
    std::cout << printable(file_.string()) << ":" << line << ": expected " << printable(expected) << ", got "
              << printable(got) << std::endl;
}

}  // namespace skyhop
