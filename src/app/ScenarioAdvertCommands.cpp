/*
 * Adds the scenario words that steer the house adverts and check what they have shown. Each
 * compiler checks its line and reads the values at once, then returns a step that holds copies of
 * them and acts on the session when the script gets there. A misspelt word is thus reported when
 * the line is compiled, not halfway through a run.
 */
#include "app/ScenarioCommands.h"
#include "scenes/GameContext.h"
#include "services/HouseAdverts.h"

namespace skyhop {

namespace {

// Asked for anew in each step, because no session exists yet when the lines are compiled.
HouseAdverts& houseAdverts(ScenarioSession& session) { return standIn<HouseAdverts>(session.context().services.adverts); }

// "default" names the default placement.
std::string placementName(const ScenarioLine& line, size_t index) {
    const std::string& word = line.word(index);
    return word == "default" ? std::string(PlacementAdverts::defaultPlacement) : word;
}

ScenarioStep adsInitialized(const ScenarioLine& line) {
    line.expectWords(3, 3);
    const bool initialized = line.yesNo(2);
    return [initialized](ScenarioSession& session) { houseAdverts(session).setInitialized(initialized); };
}

ScenarioStep adsReady(const ScenarioLine& line) {
    line.expectWords(4, 4);
    const std::string placement = placementName(line, 2);
    const bool ready = line.yesNo(3);
    return [placement, ready](ScenarioSession& session) { houseAdverts(session).setReady(placement, ready); };
}

ShowResult showResult(const ScenarioLine& line, size_t index) {
    const std::string& word = line.word(index);
    if (word == "finished") return ShowResult::Finished;
    if (word == "skipped") return ShowResult::Skipped;
    if (word == "failed") return ShowResult::Failed;
    // There is no return after this, so the function relies on fail never coming back; the same
    // goes for the last line of ads.
    line.fail(index, "expected finished, skipped or failed, got '" + word + "'");
}

ScenarioStep adsFinish(const ScenarioLine& line) {
    line.expectWords(3, 3);
    const ShowResult result = showResult(line, 2);
    const int at = line.line();
    return [result, at](ScenarioSession& session) {
        HouseAdverts& adverts = houseAdverts(session);
        // The expectation is recorded first, since endShowing would change what it asks about. The
        // showing is then ended whatever the answer was, and one frame is run so that the game has
        // had a turn with the result before the next line.
        session.expect(at, adverts.isShowing(), "an advert showing", "none");
        adverts.endShowing(result);
        session.runFrame();
    };
}

ScenarioStep ads(const ScenarioLine& line) {
    // Only a rough bound, so that word 1 can be read; the compiler chosen below checks the exact
    // count. "ads ready" passes here and fails in adsReady, which wants four words.
    line.expectWords(2, 4);
    const std::string& what = line.word(1);
    if (what == "initialized") return adsInitialized(line);
    if (what == "ready") return adsReady(line);
    if (what == "finish") return adsFinish(line);
    line.fail(1, "expected initialized, ready or finish, got '" + what + "'");
}

ScenarioStep expectBanner(const ScenarioLine& line) {
    line.expectWords(3, 3);
    const bool shown = line.yesNo(2);
    // The step keeps the line's number to report a failure with, not the line itself.
    const int at = line.line();
    return [shown, at](ScenarioSession& session) {
        const bool onScreen = houseAdverts(session).bannerShown();
        session.expect(at, onScreen == shown, shown ? "the banner on screen" : "no banner",
                       onScreen ? "the banner on screen" : "no banner");
    };
}

ScenarioStep expectShown(const ScenarioLine& line) {
    line.expectWords(4, 4);
    const std::string placement = placementName(line, 2);
    // Kept as written in the script, so that a message says "default" rather than the placement it
    // stands for. With "expect shown default 2" and one showing, it wants "default shown 2 times"
    // and gets "1".
    const std::string name = line.word(2);
    const int times = line.integer(3);
    const int at = line.line();
    return [placement, name, times, at](ScenarioSession& session) {
        const int shown = houseAdverts(session).shownCount(placement);
        session.expect(at, shown == times, name + " shown " + std::to_string(times) + " times", std::to_string(shown));
    };
}

}  // namespace

// Puts "ads" among the commands, and "banner" and "shown" among the words that may follow
// "expect". Inserting leaves an entry that is already there untouched, so a name must be new to
// take effect.
void addAdvertCommands(ScenarioCommandTable& table) {
    table.commands.insert({{"ads", ads}});
    table.expectations.insert({{"banner", expectBanner}, {"shown", expectShown}});
}

}  // namespace skyhop
