#pragma once

#include "platform/core/Component.h"
#include "platform/ui/Sprite.h"

namespace skyhop {

class CalendarPopup;

// The calendar button of the home screen: it opens the daily-reward calendar, and pays each day
// claimed there into the heart balance.
class chestReward : public ComponentOf<chestReward> {
public:
    CalendarPopup* calendar = nullptr;

    void onStart() override;
    void onDestroy() override;
    void clicked();

private:
    void CalandarButtonClicked(int dayNumber, int rewardValue, const SpriteRef& rewardSprite);
};

}  // namespace skyhop
