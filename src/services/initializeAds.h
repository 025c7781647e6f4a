#pragma once

#include "platform/core/Component.h"
#include "services/AdUnitAdverts.h"

#include <memory>
#include <string>

namespace skyhop {

// Preloads a rewarded advert from the ad-unit service when a control asks for it. The advert is
// kept, never shown.
class initializeAds : public ComponentOf<initializeAds> {
public:
    // The most recently requested rewarded advert; replaced on every request.
    std::shared_ptr<RewardedAdvert> rewardedAd;
    AdUnitAdverts* adUnits = nullptr;
    // A setting, never logged.
    std::string rewardedAdUnitId;

    void RequestAndLoadRewardedAd();

private:
    AdRequest CreateAdRequest() const;
};

}  // namespace skyhop
