/*
 * Makes a separate rewarded advert for each request and remembers the latest id; each advert has
 * its own loaded flag, set by its own load call.
 */
#include "services/HouseAdUnits.h"

namespace skyhop {

namespace {

class HouseRewardedAdvert : public RewardedAdvert {
public:
    void load(const AdRequest&) override { loaded_ = true; }
    bool isLoaded() const override { return loaded_; }

private:
    bool loaded_ = false;
};

}  // namespace

std::shared_ptr<RewardedAdvert> HouseAdUnits::createRewardedAdvert(std::string_view adUnitId) {
    ++created_;
    lastAdUnitId_ = adUnitId;
    return std::make_shared<HouseRewardedAdvert>();
}

}  // namespace skyhop
