/*
 * Lets a scenario set the game's counters, wait for the ball to get far or high enough, and check
 * counters, lane, damage state and the sound button's picture. Words are checked when a line is
 * compiled, and the returned lambda acts when the step runs. Steps, hearts and gems are static
 * values shared by the whole program, so their lambdas ignore the session, while lane, height and
 * damage are read from the ball found by its tag. The waiting steps hand a condition to the
 * session's frame loop and then report whether it was met within the limit.
 */
#include "app/ScenarioCommands.h"
#include "app/ScenarioSession.h"
#include "ball/LaneSteering.h"
#include "ball/playerDamage.h"
#include "menus/currentGems.h"
#include "menus/muteAll.h"
#include "platform/ui/Image.h"
#include "state/Static.h"
#include "state/Tags.h"

#include <optional>

namespace skyhop {

namespace {

// Looked up at each use instead of being kept, so a step works on the ball of the moment. The
// result can be null, and each caller has to deal with that.
GameObject* activeBall(ScenarioSession& session) { return session.engine().scene().findWithTag(tags::player); }

ScenarioStep set(const ScenarioLine& line) {
    line.expectWords(3, 3);
    // A reference into the line, good only during compilation; the lambdas below capture the
    // number and not this name.
    const std::string& counter = line.word(1);
    const int value = line.integer(2);
    if (counter == "steps") return [value](ScenarioSession&) { Static::currentSteps = value; };
    if (counter == "hearts") return [value](ScenarioSession&) { Static::currentRedHearts = value; };
    if (counter == "randomAd")
        return [value](ScenarioSession& session) {
            GameObject* ball = activeBall(session);
            // Without a ball, or with one that has no playerDamage, nothing is set and no failure
            // is reported.
            if (auto* damage = ball ? ball->getComponent<playerDamage>() : nullptr) damage->randomAd = value;
        };
    if (counter == "gems")
        return [value](ScenarioSession&) {
            // The gem count is kept twice, as a whole number and as a float. Both are written so
            // that after "set gems 5" both "expect gems 5" and "expect gemsf 5" hold.
            Static::currentGems = value;
            currentGems::currentGemss = static_cast<float>(value);
        };
    // No return follows, so this relies on fail never coming back.
    line.fail(1, "expected steps, gems, hearts or randomAd, got '" + counter + "'");
}

ScenarioStep untilSteps(const ScenarioLine& line) {
    // The fourth word is the optional frame limit: "until steps 10 200" waits at most 200 frames,
    // and untilLimit supplies the limit when the word is absent.
    line.expectWords(3, 4);
    const int steps = line.integer(2);
    const int limit = untilLimit(line, 3);
    const int at = line.line();
    return [steps, limit, at](ScenarioSession& session) {
        // Uses >= so that a counter jumping from 9 to 11 still satisfies a target of 10.
        const bool reached = session.runUntil([&] { return Static::currentSteps >= steps; }, limit);
        session.expect(at, reached, std::to_string(steps) + " steps within " + std::to_string(limit) + " frames",
                       std::to_string(Static::currentSteps));
    };
}

ScenarioStep untilHeight(const ScenarioLine& line) {
    line.expectWords(3, 4);
    const float height = line.number(2);
    const int limit = untilLimit(line, 3);
    const int at = line.line();
    return [height, limit, at](ScenarioSession& session) {
        // A starting mark far below the heights in play. If it is unchanged at the end, no ball
        // was seen, and the report says so instead of giving a height.
        float highest = -1e9f;
        const bool reached = session.runUntil(
            [&] {
                const GameObject* ball = activeBall(session);
                // A missing ball doesn't end the wait; frames go on until the limit in case one
                // appears.
                if (!ball) return false;
                // Keeps the peak for the report: with 12 wanted, a ball that rises to 9.5 and
                // falls back gives "at most 9.5", not its last height.
                highest = std::max(highest, ball->transform().position().y);
                return ball->transform().position().y >= height;
            },
            limit);
        session.expect(at, reached, "the ball at height " + formatFloat(height) + " within " + std::to_string(limit) + " frames",
                       highest > -1e9f ? "at most " + formatFloat(highest) : "no active ball");
    };
}

ScenarioStep expectSteps(const ScenarioLine& line) {
    return expectNumber(line, "steps", [](ScenarioSession&) { return Static::currentSteps; });
}
// Checks the whole-number copy of the gems; expectGemsFloat checks the float copy, so a scenario
// can notice when the two part.
ScenarioStep expectGems(const ScenarioLine& line) {
    return expectNumber(line, "gems", [](ScenarioSession&) { return Static::currentGems; });
}
ScenarioStep expectGemsFloat(const ScenarioLine& line) {
    return expectNumber(line, "float gems", [](ScenarioSession&) { return currentGems::currentGemss; });
}
ScenarioStep expectHearts(const ScenarioLine& line) {
    return expectNumber(line, "hearts", [](ScenarioSession&) { return Static::currentRedHearts; });
}

ScenarioStep expectLane(const ScenarioLine& line) {
    line.expectWords(3, 3);
    const int lane = line.integer(2);
    const int at = line.line();
    return [lane, at](ScenarioSession& session) {
        const GameObject* ball = activeBall(session);
        // playerControl on the courses, Tutorial1 on the tutorial course.
        const auto* steering = ball ? ball->getComponent<LaneSteering>() : nullptr;
        // An empty optional equals no lane number, so a missing ball or one without steering fails
        // the comparison below without a separate branch.
        const std::optional<int> actual = steering ? std::optional(steering->lane()) : std::nullopt;
        session.expect(at, actual == lane, "the ball in lane " + std::to_string(lane),
                       actual ? "lane " + std::to_string(*actual) : "no steered ball");
    };
}

// Shared by the checks on playerDamage. The read function picks the member, which must compare
// with an int and be accepted by std::to_string.
template <class Read>
ScenarioStep expectDamage(const ScenarioLine& line, std::string what, Read read) {
    line.expectWords(3, 3);
    const int want = line.integer(2);
    const int at = line.line();
    return [want, what, read, at](ScenarioSession& session) {
        const GameObject* ball = activeBall(session);
        const auto* damage = ball ? ball->getComponent<playerDamage>() : nullptr;
        // The null test has to come before read, which dereferences the component. The "no active
        // ball" text also covers a ball without playerDamage.
        session.expect(at, damage && read(*damage) == want, what + " " + std::to_string(want),
                       damage ? std::to_string(read(*damage)) : "no active ball");
    };
}

ScenarioStep expectHealth(const ScenarioLine& line) {
    return expectDamage(line, "health", [](const playerDamage& damage) { return damage.health; });
}

// Takes a whole number like health, not the yes or no that "expect active" takes.
ScenarioStep expectDied(const ScenarioLine& line) {
    return expectDamage(line, "died", [](const playerDamage& damage) { return damage.died; });
}

// The sound button on NAME shows the picture held in its field on or mute.
ScenarioStep expectImage(const ScenarioLine& line) {
    line.expectWords(4, 4);
    const std::string name = line.word(2);
    const std::string field = line.word(3);
    if (field != "on" && field != "mute") line.fail(3, "expected on or mute, got '" + field + "'");
    const int at = line.line();
    return [name, field, at](ScenarioSession& session) {
        const GameObject* object = session.engine().scene().find(name);
        const muteAll* button = object ? object->getComponent<muteAll>() : nullptr;
        const Image* image = object ? object->getComponent<Image>() : nullptr;
        // Both components are needed: muteAll holds the two pictures to choose from, and Image
        // holds the one on show.
        if (!button || !image) {
            session.expect(at, false, "a sound button image on " + name, object ? "none on it" : "no active " + name);
            return;
        }
        const SpriteRef& wanted = field == "on" ? button->on : button->mute;
        // Only words the report; the verdict comes from the comparison with wanted. The on picture
        // is tested first, so if both fields held the same sprite it would be reported as "on".
        const std::string shown = image->sprite == button->on ? "on" : image->sprite == button->mute ? "mute" : "another";
        session.expect(at, image->sprite == wanted, "image " + field + " on " + name, shown);
    };
}

}  // namespace

// "steps" can be both a condition and an expectation because the words after "until" and after
// "expect" live in separate maps. Within one map a word must be new, since insert leaves an
// existing entry as it is.
void addGameCommands(ScenarioCommandTable& table) {
    table.commands.insert({{"set", set}});
    table.conditions.insert({{"steps", untilSteps}, {"height", untilHeight}});
    table.expectations.insert({{"steps", expectSteps},
                               {"gems", expectGems},
                               {"gemsf", expectGemsFloat},
                               {"hearts", expectHearts},
                               {"lane", expectLane},
                               {"health", expectHealth},
                               {"died", expectDied},
                               {"image", expectImage}});
}

}  // namespace skyhop
