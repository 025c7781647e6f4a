#include "app/ScenarioCommands.h"
#include "scenes/GameContext.h"
#include "services/DailyRewardCalendar.h"
#include "services/LocalAnalytics.h"
#include "services/LocalNotifications.h"

#include <cmath>

namespace skyhop {

namespace {

constexpr float secondsPerDay = 24.0f * 60.0f * 60.0f;
// The clock runs on while a scenario plays: "days from now" allows this much.
constexpr float planningSlackSeconds = 60.0f;

DailyRewardCalendar& calendar(ScenarioSession& session) {
    return standIn<DailyRewardCalendar>(session.context().services.calendar);
}
LocalNotifications& notifications(ScenarioSession& session) {
    return standIn<LocalNotifications>(session.context().services.notifications);
}

// "calendar claim DAY VALUE": the popup pays a claim of that day and value, as a tap in it would.
// "calendar unseen": the calendar has not yet opened by itself today, as on a session's first day.
ScenarioStep calendarCommand(const ScenarioLine& line) {
    if (line.word(1) == "unseen") {
        line.expectWords(2, 2);
        return [](ScenarioSession& session) { calendar(session).forgetOpenedDay(); };
    }
    line.expectWords(4, 4);
    if (line.word(1) != "claim") line.fail(1, "expected claim or unseen, got '" + line.word(1) + "'");
    const int day = line.integer(2);
    const int value = line.integer(3);
    return [day, value](ScenarioSession& session) {
        calendar(session).callListener(day, value);
        session.runFrame();
    };
}

constexpr float maxClockHours = 87600.0f;

// Moves the services' wall clock, as a player setting the clock would; "clock noon" puts it at
// noon of its local date.
ScenarioStep clock(const ScenarioLine& line) {
    line.expectWords(2, 3);
    const std::string& way = line.word(1);
    if (way == "noon") {
        line.expectWords(2, 2);
        return [](ScenarioSession& session) { session.context().services.clock->moveToLocalNoon(); };
    }
    line.expectWords(3, 3);
    if (way != "forward" && way != "back") line.fail(1, "expected forward, back or noon, got '" + way + "'");
    const float hours = line.number(2);
    // Ten years either way is more than any calendar or reminder needs, and far inside the clock's range.
    if (!(hours >= 0.0f && hours <= maxClockHours)) line.fail(2, "expected hours from 0 to 87600");
    const auto change = std::chrono::seconds(std::lround(hours * 3600.0f)) * (way == "back" ? -1 : 1);
    return [change](ScenarioSession& session) { session.context().services.clock->moveBy(change); };
}

ScenarioStep expectReminders(const ScenarioLine& line) {
    return expectNumber(line, "pending reminders", [](ScenarioSession& session) { return notifications(session).pending().size(); });
}

// "expect reminder I DAYS TITLE TEXT": the I-th pending reminder, soonest first, falls DAYS days
// from now and carries that title and text.
ScenarioStep expectReminder(const ScenarioLine& line) {
    line.expectWords(6, 6);
    const int index = line.integer(2);
    const float days = line.number(3);
    const std::string title = line.word(4);
    const std::string text = line.word(5);
    const int at = line.line();
    return [=](ScenarioSession& session) {
        const auto pending = notifications(session).pending();
        const std::string expected = "reminder " + std::to_string(index) + " \"" + title + "\" \"" + text + "\" in " +
                                     formatFloat(days) + " days";
        if (index < 1 || static_cast<size_t>(index) > pending.size()) {
            session.expect(at, false, expected, std::to_string(pending.size()) + " pending");
            return;
        }
        const LocalNotifications::Planned& planned = pending[static_cast<size_t>(index - 1)];
        const auto now = std::chrono::duration_cast<std::chrono::seconds>(session.context().services.clock->now().time_since_epoch());
        const float inDays = static_cast<float>(planned.dueAt - now.count()) / secondsPerDay;
        const bool when = std::abs(static_cast<float>(planned.dueAt - now.count()) - days * secondsPerDay) <= planningSlackSeconds;
        const bool what = planned.notification.title == title && planned.notification.text == text;
        session.expect(at, when && what, expected,
                       "\"" + planned.notification.title + "\" \"" + planned.notification.text + "\" in " + formatFloat(inDays) + " days");
    };
}

ScenarioStep expectAnalytics(const ScenarioLine& line) {
    return expectNumber(line, "analytics starts", [](ScenarioSession& session) {
        const auto& events = standIn<LocalAnalytics>(session.context().services.analytics).events();
        return std::count_if(events.begin(), events.end(), [](const auto& event) { return event.name == LocalAnalytics::startEvent; });
    });
}

}  // namespace

void addHomeCommands(ScenarioCommandTable& table) {
    table.commands.insert({{"calendar", calendarCommand}, {"clock", clock}});
    table.expectations.insert({{"reminders", expectReminders}, {"reminder", expectReminder}, {"analytics", expectAnalytics}});
}

}  // namespace skyhop
