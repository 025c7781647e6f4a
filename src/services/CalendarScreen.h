#pragma once

#include "platform/core/Component.h"

#include <array>

namespace skyhop {

class DailyRewardCalendar;
class Image;
class TextLabel;

// Draws the daily-reward calendar while it is shown: the seven days, those claimed ticked, the
// day to claim highlighted, and a line saying when the next reward comes. It also lights the
// calendar button's badge while a reward waits.
class CalendarScreen : public ComponentOf<CalendarScreen> {
public:
    struct DayCell {
        Image* frame = nullptr;
        GameObject* tick = nullptr;
    };

    DailyRewardCalendar* calendar = nullptr;
    GameObject* popup = nullptr;
    std::array<DayCell, 7> days{};
    GameObject* claim = nullptr;
    TextLabel* status = nullptr;
    GameObject* badge = nullptr;

    void onLateUpdate() override;

private:
    void showDays();
    void showStatus();
};

}  // namespace skyhop
