#pragma once

#include "services/AdUnitAdverts.h"

#include <string>

namespace skyhop {

// The ad-unit service's stand-in on the desktop: a rewarded advert is loaded as soon as it is
// asked to load (the house adverts need no download). It counts what it made, for tests.
class HouseAdUnits : public AdUnitAdverts {
public:
    std::shared_ptr<RewardedAdvert> createRewardedAdvert(std::string_view adUnitId) override;
    int created() const { return created_; }
    const std::string& lastAdUnitId() const { return lastAdUnitId_; }

private:
    int created_ = 0;
    std::string lastAdUnitId_;
};

}  // namespace skyhop
