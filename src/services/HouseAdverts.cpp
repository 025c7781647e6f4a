/*
 * Runs the offline advert service on countdowns that update moves forward by the seconds passed.
 * Initialisation finishes first, then the placements load and become ready, and show starts a
 * countdown for the one full-screen advert that may play at a time. Every outcome goes into a
 * queue of notices, which update hands to the listeners after the timers have run. Once a scenario
 * sets the state, steered_ keeps initialize and startLoading from starting new countdowns.
 */
#include "services/HouseAdverts.h"

#include "platform/store/PreferenceStore.h"

#include <algorithm>
#include <utility>

namespace skyhop {

namespace {

// The table keeps its counts under the placement's name; the default placement has none.
std::string storedName(std::string_view placement) {
    return placement.empty() ? "default" : std::string(placement);
}

}  // namespace

HouseAdverts::HouseAdverts(PreferenceStore& store, Log& log, Timing timing)
    : table_(store, log, "house_adverts"), timing_(timing) {
    for (std::string_view placement : {defaultPlacement, rewardedVideo, banner}) placements_.emplace(placement, Placement{});
}

void HouseAdverts::addListener(AdvertListener& listener) {
    if (std::find(listeners_.begin(), listeners_.end(), &listener) == listeners_.end()) listeners_.push_back(&listener);
}

void HouseAdverts::removeListener(AdvertListener& listener) { std::erase(listeners_, &listener); }

void HouseAdverts::initialize(std::string_view, bool testMode) {
    // The game identifier only matters to a real service; it is never logged or kept.
    testMode_ = testMode;
    // A repeated call does not restart a running delay. After steering, this call starts none, so
    // the state a scenario set stays.
    if (initialized_ || initializingFor_ || steered_) return;
    initializingFor_ = timing_.initializeSeconds;
}

void HouseAdverts::completeInitialization() {
    initializingFor_.reset();
    initialized_ = true;
    // With the default timing, initialisation takes 1 second and the loads 2 more, so the
    // placements are ready about 3 seconds after initialize.
    for (auto& [name, placement] : placements_) startLoading(placement);
}

void HouseAdverts::startLoading(Placement& placement) {
    if (!steered_) placement.loadingFor = timing_.loadSeconds;
}

bool HouseAdverts::isReady(std::string_view placement) const {
    const Placement* found = find(placement);
    return initialized_ && found && found->ready;
}

void HouseAdverts::show(std::string_view name) {
    Placement* placement = find(name);
    // An unknown name gives a null pointer above, but isReady is false for it too, so the pointer
    // is used only past this check.
    if (!isReady(name) || showing_) {
        notify({Notice::Kind::Error, "placement " + storedName(name) + " is not ready"});
        notify({Notice::Kind::Finished, std::string(name), ShowResult::Failed});
        return;
    }
    // The value read before the increment picks the advert: the first one ever gets 0, the next 1,
    // and so on over restarts.
    const auto nextAdvert = table_.get("nextAdvert", 0);
    table_.set("nextAdvert", nextAdvert + 1);
    table_.set(storedName(name), table_.get(storedName(name), 0) + 1);
    ++shown_[std::string(name)];
    showing_ = Showing{std::string(name), timing_.advertSeconds, static_cast<int>(nextAdvert)};
    // Without steering the advert is used up and the placement loads again while it plays. With
    // steering it stays ready for the next show.
    if (!steered_) {
        placement->ready = false;
        startLoading(*placement);
    }
    notify({Notice::Kind::Started, std::string(name)});
}

void HouseAdverts::showBanner(std::string_view) {
    if (!initialized_) {
        notify({Notice::Kind::Error, "the banner cannot be shown before initialisation"});
        return;
    }
    bannerShown_ = true;
}

void HouseAdverts::close() {
    if (showing_) endShowing(showing_->secondsLeft > 0.0f ? ShowResult::Skipped : ShowResult::Finished);
}

void HouseAdverts::endShowing(ShowResult result) {
    if (!showing_) return;
    // Queued before the reset, because the notice copies the placement name out of showing_.
    notify({Notice::Kind::Finished, showing_->placement, result});
    showing_.reset();
}

void HouseAdverts::update(float seconds) {
    runTimers(seconds);
    deliver();
}

void HouseAdverts::runTimers(float seconds) {
    for (auto& [name, placement] : placements_) {
        // The subtraction happens inside the condition: a load of 2 seconds with updates of 0.5
        // becomes ready on the fourth.
        if (!placement.loadingFor || (*placement.loadingFor -= seconds) > 0.0f) continue;
        placement.loadingFor.reset();
        placement.ready = true;
        notify({Notice::Kind::Ready, name});
    }
    // After the loads: the loading it starts takes its whole delay from the next update on.
    if (initializingFor_ && (*initializingFor_ -= seconds) <= 0.0f) completeInitialization();
    if (showing_ && (showing_->secondsLeft -= seconds) <= 0.0f) endShowing(ShowResult::Finished);
}

void HouseAdverts::deliver() {
    // Taking the queue first lets a listener call show while it is being told: the new notices go
    // to the emptied queue and wait for the next update.
    const std::vector<Notice> notices = std::exchange(notices_, {});
    for (const Notice& notice : notices) {
        // A listener may remove itself, or another, while it hears a notification.
        const std::vector<AdvertListener*> listeners = listeners_;
        for (AdvertListener* listener : listeners) {
            if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end()) continue;
            switch (notice.kind) {
                case Notice::Kind::Ready: listener->onAdvertReady(notice.text); break;
                case Notice::Kind::Error: listener->onAdvertError(notice.text); break;
                case Notice::Kind::Started: listener->onAdvertStarted(notice.text); break;
                case Notice::Kind::Finished: listener->onAdvertFinished(notice.text, notice.result); break;
            }
        }
    }
}

int HouseAdverts::shownCount(std::string_view placement) const {
    const auto found = shown_.find(placement);
    return found == shown_.end() ? 0 : found->second;
}

void HouseAdverts::setInitialized(bool initialized) {
    steered_ = true;
    initializingFor_.reset();
    initialized_ = initialized;
}

void HouseAdverts::holdEverythingReady() {
    setInitialized(true);
    for (auto& [name, placement] : placements_) {
        placement.loadingFor.reset();
        placement.ready = true;
    }
}

void HouseAdverts::setReady(std::string_view name, bool ready) {
    steered_ = true;
    Placement* placement = find(name);
    // A name not seen before becomes a new placement, though isReady still answers false until the
    // service is initialised.
    if (!placement) placement = &placements_[std::string(name)];
    placement->loadingFor.reset();
    placement->ready = ready;
}

HouseAdverts::Placement* HouseAdverts::find(std::string_view placement) {
    const auto found = placements_.find(placement);
    return found == placements_.end() ? nullptr : &found->second;
}

const HouseAdverts::Placement* HouseAdverts::find(std::string_view placement) const {
    const auto found = placements_.find(placement);
    return found == placements_.end() ? nullptr : &found->second;
}

}  // namespace skyhop
