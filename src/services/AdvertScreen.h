#pragma once

#include "platform/core/Component.h"
#include "platform/ui/Sprite.h"

#include <functional>
#include <vector>

namespace skyhop {

class HouseAdverts;
class Image;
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
    // The picture of each poster, painted the first time its advert shows.
    std::vector<Image*> pictures;
    std::function<SpriteRef(size_t poster)> paintPicture;

    void onUpdate() override;
    void onLateUpdate() override;

    // Bound to the close button.
    void closeAdvert();

private:
    void showBanner();
    void showFullScreen();
};

}  // namespace skyhop
