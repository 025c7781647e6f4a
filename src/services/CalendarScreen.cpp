#include "services/CalendarScreen.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "services/DailyRewardCalendar.h"

namespace skyhop {

namespace {

constexpr glm::vec4 claimedColor{0.35f, 0.4f, 0.55f, 0.9f};
constexpr glm::vec4 toClaimColor{1.0f, 0.78f, 0.25f, 1.0f};
constexpr glm::vec4 comingColor{0.22f, 0.32f, 0.62f, 1.0f};

}  // namespace

void CalendarScreen::onLateUpdate() {
    const bool ready = calendar->state() == DailyRewardCalendar::State::Ready;
    badge->setActive(ready);
    popup->setActive(calendar->isShown());
    if (!calendar->isShown()) return;
    claim->setActive(ready);
    showDays();
    showStatus();
}

void CalendarScreen::showDays() {
    const int claimed = calendar->claimedThisWeek();
    const bool ready = calendar->state() == DailyRewardCalendar::State::Ready;
    for (int day = 1; day <= DailyRewardCalendar::dayCount; ++day) {
        const DayCell& cell = days[static_cast<size_t>(day - 1)];
        const bool done = day <= claimed;
        cell.tick->setActive(done);
        cell.frame->color = done ? claimedColor : (ready && day == calendar->dayToClaim()) ? toClaimColor : comingColor;
    }
}

void CalendarScreen::showStatus() {
    switch (calendar->state()) {
        case DailyRewardCalendar::State::Ready:
            status->text = "Day " + std::to_string(calendar->dayToClaim()) + ": your reward is waiting!";
            break;
        case DailyRewardCalendar::State::ClaimedToday:
            status->text = "Come back tomorrow for day " + std::to_string(calendar->dayToClaim()) + "!";
            break;
        case DailyRewardCalendar::State::ClockBehind:
            status->text = "The clock is behind your last reward: wait until that day has passed";
            break;
    }
}

}  // namespace skyhop
