#include "app/Validate.h"

#include "app/Autoplay.h"
#include "app/HeadlessGame.h"
#include "app/StopSignal.h"
#include "platform/core/PrintableText.h"
#include "scenes/Course.h"
#include "scenes/GameContext.h"
#include "scenes/LevelScene.h"
#include "state/Levels.h"
#include "state/PreferenceKeys.h"
#include "state/SceneNumbers.h"

#include <cmath>
#include <iostream>
#include <optional>
#include <string>

namespace skyhop {

namespace {

constexpr int standardBall = 1;

struct CourseToCheck {
    std::filesystem::path file;
    int level;        // the level scene it is played in
    bool shipped;     // a level's own course, held to that level's length and gem target
};

// A course named like a shipped one ("level05.txt") is held to that level's rules; any other is
// a course of its own, played in the first level after the tutorial and held to the general rules.
CourseToCheck courseToCheck(const std::filesystem::path& file) {
    for (int level = scenes::firstLevel; level <= scenes::lastLevel; ++level)
        if (file.filename() == levelCourseName(level)) return {file, level, true};
    return {file, scenes::firstLevel + 1, false};
}

std::optional<int> firstWinRow(const Course& course) {
    for (size_t row = 0; row < course.rows.size(); ++row)
        for (const TileKind tile : course.rows[row].tiles)
            if (tile == TileKind::Win) return static_cast<int>(row) + 1;
    return std::nullopt;
}

int gemsOn(const Course& course) {
    int gems = 0;
    for (const Course::Row& row : course.rows)
        for (const PickupKind pickup : row.pickups)
            if (pickup != PickupKind::None) gems += pickupOf(pickup).gems;
    return gems;
}

// A hazard lies over the lanes and the rows, all the way along its run.
bool inside(const Course& course, glm::vec2 point) {
    constexpr float slack = 0.01f;
    const float lastZ = Course::rowZ(static_cast<int>(course.rows.size()) - 1);
    return std::abs(point.x) <= Course::laneX(Course::lanes - 1) + slack && point.y >= -slack && point.y <= lastZ + slack;
}

std::string placeOf(glm::vec2 point) {
    return "x " + std::to_string(point.x) + ", z " + std::to_string(point.y);
}

// The first hazard that is, or shuttles, outside the course, named by the point outside.
std::optional<std::string> hazardOutside(const Course& course) {
    for (const CourseObject& object : course.objects) {
        if (object.kind == ObjectKind::Scenery) continue;
        const glm::vec2 start{object.position.x, object.position.z};
        if (!inside(course, start)) return "a hazard outside the course at " + placeOf(start);
        glm::vec2 farEnd = start;
        if (object.kind == ObjectKind::Ufo) farEnd.y -= object.distance;
        if (object.kind == ObjectKind::SideUfo) farEnd.x -= object.distance;
        if (!inside(course, farEnd))
            return "a saucer from " + placeOf(start) + " leaves the course at " + placeOf(farEnd);
    }
    return std::nullopt;
}

// The rules a course file must keep before the bot plays it; the first one broken, or none.
std::optional<std::string> brokenRule(const Course& course, const CourseToCheck& check) {
    const std::optional<int> winRow = firstWinRow(course);
    if (!winRow) return "no win tile";
    const std::optional<LevelGoal> goal = levelGoal(check.level - 1);
    if (check.shipped && goal && *winRow != goal->length)
        return "the win tile is reached at step " + std::to_string(*winRow) + ", the level's length is " +
               std::to_string(goal->length);
    if (check.shipped && goal && goal->gemTarget && static_cast<float>(gemsOn(course)) < *goal->gemTarget)
        return "the course holds " + std::to_string(gemsOn(course)) + " gems, fewer than the target " +
               std::to_string(static_cast<int>(*goal->gemTarget));
    return hazardOutside(course);
}

std::optional<std::string> botFault(const BotRun& run, const CourseToCheck& check) {
    if (run.outcome != BotRun::Outcome::Won) return "the bot did not win: " + run.describe();
    const std::optional<LevelGoal> goal = levelGoal(check.level - 1);
    if (check.shipped && goal && goal->gemTarget && static_cast<float>(run.gems) < *goal->gemTarget)
        return "the bot collected " + std::to_string(run.gems) + " gems of the target " +
               std::to_string(static_cast<int>(*goal->gemTarget));
    return std::nullopt;
}

std::vector<std::filesystem::path> shippedCourses() {
    std::vector<std::filesystem::path> courses;
    const std::filesystem::path folder = GameContext::defaultContentDir() / "courses";
    for (int level = scenes::firstLevel; level <= scenes::lastLevel; ++level)
        courses.push_back(folder / levelCourseName(level));
    return courses;
}

// The courses that can be read, each with what to check of it; unreadable tells whether one could not.
std::vector<Course> loadCourses(const std::vector<std::filesystem::path>& files, std::vector<CourseToCheck>& checks,
                                bool& unreadable) {
    std::vector<Course> courses;
    // Every file is read, so that one run reports each broken one.
    for (const std::filesystem::path& file : files.empty() ? shippedCourses() : files) {
        try {
            courses.push_back(Course::load(file));
            checks.push_back(courseToCheck(file));
        } catch (const CourseError& error) {
            std::cerr << "skyhop: " << error.what() << std::endl;
            unreadable = true;
        }
    }
    return courses;
}

// The share of runs a person must win: the tutorial and the first three levels nearly always,
// every other course at least two times in five.
int winsNeeded(const CourseToCheck& check, int seeds) {
    const bool early = check.shipped && check.level <= scenes::firstLevel + 3;
    return static_cast<int>(std::ceil((early ? 0.9 : 0.4) * seeds - 1e-9));
}

// What playing one course found: the rest of its line, and whether the course fails.
struct Verdict {
    bool failed;
    std::string text;
};

// Checks each readable course with checkOne (nullopt: a stop signal ended the play) and prints a
// line for each; the exit status of validate.
template <class CheckOne>
int checkCourses(const std::vector<std::filesystem::path>& files, CheckOne checkOne) {
    std::vector<CourseToCheck> checks;
    bool unreadable = false;
    const std::vector<Course> courses = loadCourses(files, checks, unreadable);
    HeadlessGame game(std::nullopt);
    game.engine().log().setEcho(false);
    write(game.engine().prefs(), keys::playerInt, standardBall);
    std::string failing;
    for (size_t i = 0; i < checks.size(); ++i) {
        const CourseToCheck& check = checks[i];
        const std::string name = check.shipped ? levelName(check.level) : "course of its own";
        std::cout << name << ", " << printable(check.file.string()) << ": " << std::flush;
        const std::optional<Verdict> verdict = checkOne(game, courses[i], check);
        if (!verdict) return StopSignal::exitStatus();
        std::cout << (verdict->failed ? "FAILED, " : "ok, ") << verdict->text << std::endl;
        if (verdict->failed) failing += (failing.empty() ? "" : ", ") + (check.shipped ? name : printable(check.file.string()));
    }
    if (!failing.empty()) std::cout << "failing: " << failing << std::endl;
    return unreadable ? 2 : failing.empty() ? 0 : 1;
}

}  // namespace

int runValidate(const std::vector<std::filesystem::path>& files) {
    return checkCourses(files, [](HeadlessGame& game, const Course& course, const CourseToCheck& check) -> std::optional<Verdict> {
        if (const std::optional<std::string> fault = brokenRule(course, check)) return Verdict{true, *fault};
        game.engine().random().seed(1);
        const BotRun run = playBotRun(game, {check.level, check.file});
        if (run.outcome == BotRun::Outcome::Stopped) return std::nullopt;
        if (const std::optional<std::string> fault = botFault(run, check)) return Verdict{true, *fault};
        return Verdict{false, "won with " + std::to_string(run.gems) + " gems in " + std::to_string(run.steps) + " steps"};
    });
}

int runHumanValidate(const std::vector<std::filesystem::path>& files, int seeds) {
    return checkCourses(files, [seeds](HeadlessGame& game, const Course& course, const CourseToCheck& check) -> std::optional<Verdict> {
        if (const std::optional<std::string> fault = brokenRule(course, check)) return Verdict{true, *fault};
        int won = 0;
        for (int seed = 1; seed <= seeds; ++seed) {
            game.engine().random().seed(static_cast<std::uint32_t>(seed));
            const BotRun run = playHumanRun(game, {check.level, check.file}, static_cast<std::uint32_t>(seed));
            if (run.outcome == BotRun::Outcome::Stopped) return std::nullopt;
            won += run.outcome == BotRun::Outcome::Won;
        }
        const int needed = winsNeeded(check, seeds);
        return Verdict{won < needed, "a person wins " + std::to_string(won) + " of " + std::to_string(seeds) + " (needs " +
                                         std::to_string(needed) + ")"};
    });
}

}  // namespace skyhop
