#include "platform/core/SceneManager.h"

#include "platform/core/Engine.h"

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
    auto next = std::make_unique<Scene>(*engine_, request.number);
    active_->handOverKeptObjects(*next);
    active_->destroyAll();
    active_ = std::move(next);
    builders_.at(request.number)(*active_, request);
    active_->finishLoading();
    ++loadCount_;
}

}  // namespace skyhop
