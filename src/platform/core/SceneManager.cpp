#include "platform/core/SceneManager.h"

#include "platform/core/Engine.h"

#include <stdexcept>

namespace skyhop {

SceneManager::SceneManager(Engine& engine) : engine_(&engine), active_(std::make_unique<Scene>(engine, noScene)) {
    active_->finishLoading();
}

SceneManager::~SceneManager() {
    if (active_) active_->destroyAll();
}

void SceneManager::registerBuilder(int number, SceneBuilder builder) { builders_[number] = std::move(builder); }

void SceneManager::load(SceneRequest request) {
    if (!hasBuilder(request.number)) {
        engine_->log().warning("scene " + std::to_string(request.number) + " does not exist; nothing loaded");
        return;
    }
    pending_ = std::move(request);
}

void SceneManager::applyPendingLoad() {
    if (!pending_) return;
    const SceneRequest request = std::move(*pending_);
    pending_.reset();
    try {
        loadNow(request);
    } catch (const std::exception& error) {
        engine_->log().warning(error.what());
    }
}

void SceneManager::loadNow(const SceneRequest& request) {
    const std::string scene = "scene " + std::to_string(request.number);
    if (!hasBuilder(request.number)) throw std::runtime_error(scene + " does not exist; nothing loaded");
    // The new scene is built before the old one goes, so a scene that cannot be built (a broken
    // content file) leaves the game where it was.
    auto next = std::make_unique<Scene>(*engine_, request.number);
    try {
        builders_.at(request.number)(*next, request);
    } catch (const std::exception& error) {
        throw std::runtime_error(scene + " not loaded: " + error.what());
    }
    active_->handOverKeptObjects(*next);
    active_->destroyAll();
    active_ = std::move(next);
    active_->finishLoading();
    ++loadCount_;
}

}  // namespace skyhop
