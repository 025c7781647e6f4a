#pragma once

#include "platform/ui/Sprite.h"

#include <functional>

namespace skyhop {

// The daily-reward calendar popup, an outside service: it opens over the home screen, decides
// which day may be claimed and when, and tells its one click listener about each claim.
class CalendarPopup {
public:
    using ClickListener = std::function<void(int dayNumber, int rewardValue, const SpriteRef& rewardSprite)>;

    virtual ~CalendarPopup() = default;
    // The popup holds one listener: registering again replaces it. owner names the registration,
    // so that a listener that goes away removes only itself.
    virtual void setClickListener(const void* owner, ClickListener listener) = 0;
    virtual void removeClickListener(const void* owner) = 0;
    virtual void show() = 0;
};

}  // namespace skyhop
