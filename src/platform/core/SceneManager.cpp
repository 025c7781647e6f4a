/*
 * Swaps scenes at the end of a frame: load stores a request, applyPendingLoad takes it, and
 * loadNow builds the next scene beside the active one, which a failed build leaves untouched.
 */
#include "platform/core/SceneManager.h"

#include "platform/core/Services.h"

#include <stdexcept>

namespace skyhop {

// makeScene reads services_ and setup_, so both have to stay declared before active_ in the class.
SceneManager::SceneManager(Services& services, SceneSetup setup)
    : services_(&services), setup_(std::move(setup)), active_(makeScene(noScene)) {
    active_->finishLoading();
}

std::unique_ptr<Scene> SceneManager::makeScene(int number) const {
    auto scene = std::make_unique<Scene>(*services_, number);
    if (setup_) setup_(*scene);
    return scene;
}

SceneManager::~SceneManager() {
    if (active_) active_->destroyAll();
}

void SceneManager::registerBuilder(int number, SceneBuilder builder) { builders_[number] = std::move(builder); }

// One request is held, so a later one in the same frame replaces it.
void SceneManager::load(SceneRequest request) {
    if (!hasBuilder(request.number)) {
        services_->log().warning("scene " + std::to_string(request.number) + " does not exist; nothing loaded");
        return;
    }
    pending_ = std::move(request);
}

void SceneManager::applyPendingLoad() {
    if (!pending_) return;
    const SceneRequest request = std::move(*pending_);
    // Cleared before loading, so a load requested while this one runs is kept for the next call.
    pending_.reset();
    try {
        loadNow(request);
    } catch (const std::exception& error) {
        services_->log().warning(error.what());
    }
}

void SceneManager::loadNow(const SceneRequest& request) {
    const std::string scene = "scene " + std::to_string(request.number);
    if (!hasBuilder(request.number)) throw std::runtime_error(scene + " does not exist; nothing loaded");
    // The new scene is built before the old one goes, so a scene that cannot be built (a broken
    // content file) leaves the game where it was.
    auto next = makeScene(request.number);
    try {
        builders_.at(request.number)(*next, request);
    } catch (const std::exception& error) {
        loadFailure_ = error.what();
        throw std::runtime_error(scene + " not loaded: " + error.what());
    }
    loadFailure_.clear();
    // Kept objects move out before destroyAll would take them, and active_ is switched before
    // finishLoading, so loading components find the new scene active.
    active_->handOverKeptObjects(*next);
    active_->destroyAll();
    active_ = std::move(next);
    active_->finishLoading();
    ++loadCount_;
}

}  // namespace skyhop
