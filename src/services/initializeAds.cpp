/*
 * Logs each request for a rewarded advert and, if adUnits is set, creates a new advert and starts
 * loading it.
 */
#include "services/initializeAds.h"

#include "platform/core/Log.h"

namespace skyhop {

void initializeAds::RequestAndLoadRewardedAd() {
    log().info("Requesting Reward");
    if (!adUnits) return;
    rewardedAd = adUnits->createRewardedAdvert(rewardedAdUnitId);
    rewardedAd->load(CreateAdRequest());
}

AdRequest initializeAds::CreateAdRequest() const { return AdRequestBuilder().build(); }

}  // namespace skyhop
