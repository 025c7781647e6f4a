#pragma once

#include "services/PlacementAdverts.h"
#include "services/ServiceTable.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace skyhop {

class PreferenceStore;
class Log;

// The placement service's stand-in on the desktop: our own house adverts, offline. It completes
// its initialisation after a short delay, loads each placement after a load delay, plays a
// full-screen advert for a fixed time (closing it early skips it) and shows one banner. Its screens
// (AdvertScreen) draw what it holds. How often each placement was shown is kept in its own table.
// Scenarios steer it: what they set holds until they set it again.
class HouseAdverts : public PlacementAdverts {
public:
    struct Timing {
        float initializeSeconds = 1.0f;
        float loadSeconds = 2.0f;
        float advertSeconds = 5.0f;
    };

    // A full-screen advert on screen.
    struct Showing {
        std::string placement;
        float secondsLeft = 0.0f;
        // Which house advert plays: it turns with every advert shown, over all launches.
        int advert = 0;
    };

    // The placements it serves: the default one, the rewarded video and the banner.
    static constexpr std::string_view rewardedVideo = "rewardedVideo";
    static constexpr std::string_view banner = "banner";

    HouseAdverts(PreferenceStore& store, Log& log, Timing timing);

    void addListener(AdvertListener& listener) override;
    void removeListener(AdvertListener& listener) override;
    void initialize(std::string_view gameId, bool testMode) override;
    bool isInitialized() const override { return initialized_; }
    bool isReady(std::string_view placement) const override;
    using PlacementAdverts::isReady;
    void show(std::string_view placement) override;
    using PlacementAdverts::show;
    bool isShowing() const override { return showing_.has_value(); }
    void setBannerPosition(BannerPosition position) override { bannerPosition_ = position; }
    void showBanner(std::string_view placement) override;
    void hideBanner() override { bannerShown_ = false; }
    void update(float seconds) override;

    // The close button of the advert showing: before its time is up the advert is skipped.
    void close();

    const std::optional<Showing>& showing() const { return showing_; }
    bool bannerShown() const { return bannerShown_; }
    BannerPosition bannerPosition() const { return bannerPosition_; }
    // Times the placement was shown since this process began.
    int shownCount(std::string_view placement) const;
    bool testMode() const { return testMode_; }

    // Steering for scenarios and tests: the state is set at once, and the service's own timers
    // no longer change it.
    void setInitialized(bool initialized);
    // Initialised, with every placement ready.
    void holdEverythingReady();
    void setReady(std::string_view placement, bool ready);
    // The advert showing ends with that result; the listeners hear it at the next update.
    void endShowing(ShowResult result);

private:
    struct Placement {
        bool ready = false;
        std::optional<float> loadingFor;
    };
    struct Notice {
        enum class Kind { Ready, Error, Started, Finished } kind;
        std::string text;
        ShowResult result = ShowResult::Failed;
    };

    void completeInitialization();
    void startLoading(Placement& placement);
    void runTimers(float seconds);
    void deliver();
    void notify(Notice notice) { notices_.push_back(std::move(notice)); }
    Placement* find(std::string_view placement);
    const Placement* find(std::string_view placement) const;

    ServiceTable table_;
    Timing timing_;
    std::vector<AdvertListener*> listeners_;
    std::map<std::string, Placement, std::less<>> placements_;
    std::vector<Notice> notices_;
    std::map<std::string, int, std::less<>> shown_;
    std::optional<Showing> showing_;
    std::optional<float> initializingFor_;
    bool initialized_ = false;
    bool testMode_ = false;
    bool steered_ = false;
    bool bannerShown_ = false;
    BannerPosition bannerPosition_ = BannerPosition::BottomCenter;
};

}  // namespace skyhop
