#include "menus/chestReward.h"

#include "platform/store/PreferenceStore.h"
#include "services/CalendarPopup.h"
#include "state/PreferenceKeys.h"

namespace skyhop {

void chestReward::onStart() {
    calendar->setClickListener(this, [this](int dayNumber, int rewardValue, const SpriteRef& rewardSprite) {
        CalandarButtonClicked(dayNumber, rewardValue, rewardSprite);
    });
}

// The popup outlives the home screen: a listener left behind would point at nothing.
void chestReward::onDestroy() { calendar->removeClickListener(this); }

void chestReward::clicked() { calendar->show(); }

void chestReward::CalandarButtonClicked(int, int rewardValue, const SpriteRef&) {
    write(prefs(), keys::playerRedHearts, read(prefs(), keys::playerRedHearts) + static_cast<float>(rewardValue));
}

}  // namespace skyhop
