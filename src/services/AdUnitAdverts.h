#pragma once

#include <memory>
#include <string_view>

namespace skyhop {

// What an advert request asks for; the game sets no options.
struct AdRequest {};

// Builds requests for the ad-unit service.
class AdRequestBuilder {
public:
    AdRequest build() const { return {}; }
};

// A rewarded advert of one ad unit, loaded with a request.
class RewardedAdvert {
public:
    virtual ~RewardedAdvert() = default;
    virtual void load(const AdRequest& request) = 0;
    virtual bool isLoaded() const = 0;
};

// The ad-unit advertising service: it makes advert objects for an ad-unit identifier.
class AdUnitAdverts {
public:
    virtual ~AdUnitAdverts() = default;
    virtual std::shared_ptr<RewardedAdvert> createRewardedAdvert(std::string_view adUnitId) = 0;
};

}  // namespace skyhop
