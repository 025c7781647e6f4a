#include "services/CalendarScreen.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "services/DailyRewardCalendar.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace skyhop {

namespace {

constexpr glm::vec4 claimedColor{0.35f, 0.4f, 0.55f, 0.9f};
constexpr glm::vec4 toClaimColor{1.0f, 0.78f, 0.25f, 1.0f};
constexpr glm::vec4 comingColor{0.22f, 0.32f, 0.62f, 1.0f};
constexpr glm::vec2 cellSize{200.0f, 280.0f};
constexpr int tickSize = 120;
// How far the claimed hearts rise above their day, in reference units.
constexpr float rewardRise = 220.0f;

// 0 to 1 and back to 0 over the first part of a claim: the day's pop.
float pop(float progress) {
    const float part = progress * 2.5f;
    return part < 1.0f ? std::sin(std::numbers::pi_v<float> * part) : 0.0f;
}

}  // namespace

void CalendarScreen::onStart() { calendar->openForTheDay(); }

void CalendarScreen::claim() {
    const int day = calendar->dayToClaim();
    if (calendar->claim()) claimed_ = Claimed{day, time().unscaledTime()};
}

void CalendarScreen::onLateUpdate() {
    const bool ready = calendar->state() == DailyRewardCalendar::State::Ready;
    badge->setActive(ready);
    popup->setActive(calendar->isShown());
    if (!calendar->isShown()) {
        // Closed in the middle of a claim: the day is left as the claim ends.
        if (claimed_) showDay(claimed_->day, 1.0f);
        claimed_.reset();
        return;
    }
    claimButton->setActive(ready);
    done->setActive(!ready);
    showDays();
    showStatus();
    showClaim();
}

void CalendarScreen::showDays() {
    const int claimed = calendar->claimedThisWeek();
    const bool ready = calendar->state() == DailyRewardCalendar::State::Ready;
    for (int day = 1; day <= DailyRewardCalendar::dayCount; ++day) {
        const DayCell& cell = days[static_cast<size_t>(day - 1)];
        const bool isDone = day <= claimed;
        cell.tick->gameObject().setActive(isDone);
        cell.frame->color = isDone ? claimedColor : (ready && day == calendar->dayToClaim()) ? toClaimColor : comingColor;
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

// The claimed day pops and its tick comes down on it like a stamp, while its hearts rise off the
// card and fade; real time, since the home screen may be entered with the game paused.
void CalendarScreen::showClaim() {
    const float progress = claimed_ ? (time().unscaledTime() - claimed_->at) / claimSeconds : 1.0f;
    flyingReward->gameObject().setActive(progress < 1.0f);
    if (!claimed_) return;
    showDay(claimed_->day, std::min(progress, 1.0f));
    if (progress >= 1.0f) claimed_.reset();
}

void CalendarScreen::showDay(int day, float progress) {
    const DayCell& cell = days[static_cast<size_t>(day - 1)];
    cell.place->sizeDelta = cellSize * (1.0f + 0.1f * pop(progress));
    const float stamp = std::min(progress * 4.0f, 1.0f);
    cell.tick->fontSize = static_cast<int>(std::lround(static_cast<float>(tickSize) * (2.0f - stamp)));
    cell.tick->color.a = stamp;
    auto& rise = *flyingReward->gameObject().getComponent<RectTransform>();
    rise.anchoredPosition = cell.place->anchoredPosition + glm::vec2(0.0f, rewardRise * std::sqrt(progress));
    flyingReward->text = "+" + std::to_string(DailyRewardCalendar::rewards[static_cast<size_t>(day - 1)]) + " \u2665";
    flyingReward->color.a = 1.0f - progress * progress;
}

}  // namespace skyhop
