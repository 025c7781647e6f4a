/*
 * Copies the adverts' state onto the scene's objects each frame. The update advances the adverts,
 * and the late update then shows or hides the banner and full-screen objects to match, so the
 * screen follows changes made during the frame.
 */
#include "services/AdvertScreen.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "services/HouseAdverts.h"

#include <cmath>

namespace skyhop {

void AdvertScreen::onUpdate() {
    // Adverts play on real time: a paused game does not stop them.
    if (adverts) adverts->update(time().unscaledDeltaTime());
}

void AdvertScreen::onLateUpdate() {
    if (!adverts) return;
    showBanner();
    showFullScreen();
}

void AdvertScreen::closeAdvert() {
    if (adverts) adverts->close();
}

void AdvertScreen::showBanner() {
    if (!banner) return;
    banner->setActive(adverts->bannerShown());
    if (auto* rect = banner->getComponent<RectTransform>()) {
        const bool top = adverts->bannerPosition() == BannerPosition::TopCenter;
        // Anchor and pivot share the same edge, so at zero offset the strip lies just inside the
        // screen.
        rect->anchorMin = rect->anchorMax = {0.5f, top ? 1.0f : 0.0f};
        rect->pivot = {0.5f, top ? 1.0f : 0.0f};
    }
}

void AdvertScreen::showFullScreen() {
    const auto& showing = adverts->showing();
    if (fullScreen) fullScreen->setActive(showing.has_value());
    if (!showing) return;
    // Wraps when there are fewer posters than adverts: with 3 posters, advert 4 shows poster 1.
    const size_t poster = posters.empty() ? 0 : static_cast<size_t>(showing->advert) % posters.size();
    for (size_t i = 0; i < posters.size(); ++i) posters[i]->setActive(i == poster);
    if (poster < pictures.size() && !pictures[poster]->sprite && paintPicture) pictures[poster]->sprite = paintPicture(poster);
    if (countdown) {
        // Rounded up, so 0.2 seconds left still reads 1, and 0 appears only once the time is up.
        const int seconds = static_cast<int>(std::ceil(std::max(showing->secondsLeft, 0.0f)));
        const bool rewarded = showing->placement == HouseAdverts::rewardedVideo;
        countdown->text = (rewarded ? "Reward in " : "Ends in ") + std::to_string(seconds);
    }
}

}  // namespace skyhop
