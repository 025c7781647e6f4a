#pragma once

#include "platform/core/Component.h"

#include <vector>

namespace skyhop {

class HouseAdverts;
class TextLabel;

// Draws the house adverts over the scene and runs them once a frame: the banner strip, and a
// full-screen advert (one poster per house advert) with its countdown and close button.
class AdvertScreen : public ComponentOf<AdvertScreen> {
public:
    HouseAdverts* adverts = nullptr;
    GameObject* banner = nullptr;
    GameObject* fullScreen = nullptr;
    TextLabel* countdown = nullptr;
    std::vector<GameObject*> posters;

    void onUpdate() override;
    void onLateUpdate() override;

    // Bound to the close button.
    void closeAdvert();

private:
    void showBanner();
    void showFullScreen();
};

}  // namespace skyhop
