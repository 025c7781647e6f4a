#pragma once

#include "platform/core/Component.h"

#include <array>
#include <optional>

namespace skyhop {

class DailyRewardCalendar;
class Image;
class RectTransform;
class TextLabel;

// Draws the daily-reward calendar while it is shown: the seven days, those claimed ticked, the
// day to claim highlighted, and a line saying when the next reward comes. A claim stamps the day's
// tick and sends its hearts up off the card; the CLAIM button gives its place to OK. It opens the
// calendar by itself on the first home visit of a day with a reward, and lights the calendar
// button's badge while a reward waits.
class CalendarScreen : public ComponentOf<CalendarScreen> {
public:
    struct DayCell {
        Image* frame = nullptr;
        RectTransform* place = nullptr;
        TextLabel* tick = nullptr;
    };

    static constexpr float claimSeconds = 1.0f;

    DailyRewardCalendar* calendar = nullptr;
    GameObject* popup = nullptr;
    std::array<DayCell, 7> days{};
    GameObject* claimButton = nullptr;
    // Takes CLAIM's place when there is nothing to claim, and closes the calendar.
    GameObject* done = nullptr;
    TextLabel* status = nullptr;
    GameObject* badge = nullptr;
    // The hearts a claim sends up from its day.
    TextLabel* flyingReward = nullptr;

    void onStart() override;
    void onLateUpdate() override;

    // Claims the day's reward, if one waits, and plays the claim.
    void claim();

private:
    struct Claimed {
        int day;
        float at;
    };

    void showDays();
    void showStatus();
    void showClaim();
    void showDay(int day, float progress);

    std::optional<Claimed> claimed_;
};

}  // namespace skyhop
