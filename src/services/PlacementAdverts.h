#pragma once

#include <string_view>

namespace skyhop {

// How a full-screen advert ended.
enum class ShowResult { Failed, Skipped, Finished };

enum class BannerPosition { BottomCenter, TopCenter };

// Hears the placement service. Every notification arrives on the frame thread, from
// PlacementAdverts::update, so a listener may change scene objects and saved progress.
class AdvertListener {
public:
    virtual ~AdvertListener() = default;
    virtual void onAdvertReady(std::string_view placement) = 0;
    virtual void onAdvertError(std::string_view message) = 0;
    virtual void onAdvertStarted(std::string_view placement) = 0;
    virtual void onAdvertFinished(std::string_view placement, ShowResult result) = 0;
};

// The placement advertising service: full-screen adverts shown by placement name (the empty name
// is the service's default placement), readiness per placement, and one banner.
class PlacementAdverts {
public:
    static constexpr std::string_view defaultPlacement{};

    virtual ~PlacementAdverts() = default;

    // The listener hears every notification until it is removed; it must be removed before it goes.
    virtual void addListener(AdvertListener& listener) = 0;
    virtual void removeListener(AdvertListener& listener) = 0;

    // Adverts become ready some time later. Calling it again once initialised changes nothing.
    virtual void initialize(std::string_view gameId, bool testMode) = 0;
    virtual bool isInitialized() const = 0;

    // True when the placement's advert can be shown at once.
    virtual bool isReady(std::string_view placement) const = 0;
    bool isReady() const { return isReady(defaultPlacement); }
    // The advert plays over the game; how it ended arrives through onAdvertFinished.
    virtual void show(std::string_view placement) = 0;
    void show() { show(defaultPlacement); }
    // True while a full-screen advert covers the game: the game's own controls take no taps.
    virtual bool isShowing() const = 0;

    virtual void setBannerPosition(BannerPosition position) = 0;
    // The banner stays on screen until hidden.
    virtual void showBanner(std::string_view placement) = 0;
    // Takes the banner off the screen without destroying it: it may be shown again.
    virtual void hideBanner() = 0;

    // Once a frame, on the frame thread: the service's own work moves on by the real time passed,
    // and the notifications due are delivered.
    virtual void update(float seconds) = 0;
};

}  // namespace skyhop
