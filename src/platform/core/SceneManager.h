#pragma once

#include "platform/core/Scene.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace skyhop {

class Services;

// What a scene load asks for: the scene number and, for scenes built from a content file,
// a file that replaces the shipped one.
struct SceneRequest {
    int number = 0;
    std::filesystem::path content;
};

using SceneBuilder = std::function<void(Scene&, const SceneRequest&)>;
// Attaches the extensions every scene has, before anything is built in it.
using SceneSetup = std::function<void(Scene&)>;

// Loads scenes by number at the end of the frame, from a registry of builders.
class SceneManager {
public:
    static constexpr int noScene = -1;

    SceneManager(Services& services, SceneSetup setup);
    ~SceneManager();

    void registerBuilder(int number, SceneBuilder builder);
    bool hasBuilder(int number) const { return builders_.contains(number); }

    // Requests the load; it runs at the end of the frame. An unknown number only writes a warning.
    void load(int number) { load(SceneRequest{number, {}}); }
    void load(SceneRequest request);
    bool loadPending() const { return pending_.has_value(); }

    int activeSceneNumber() const { return active_->number(); }
    // How many loads have run so far.
    int loadCount() const { return loadCount_; }
    // Why the last scene asked for could not be built (its content file's own message), so that
    // the screen still shown can tell the player; empty once a load has worked.
    const std::string& loadFailure() const { return loadFailure_; }
    Scene& active() const { return *active_; }

    // End of frame: destroys the old scene's objects but the kept ones, builds the new scene and
    // loads its active objects. A scene that cannot be built only writes a warning.
    void applyPendingLoad();
    // Builds the scene now, as a load at the end of a frame would. Throws std::runtime_error when
    // there is no such scene or it cannot be built; the active scene then stays as it was.
    void loadNow(const SceneRequest& request);

private:
    std::unique_ptr<Scene> makeScene(int number) const;

    Services* services_;
    SceneSetup setup_;
    std::map<int, SceneBuilder> builders_;
    std::unique_ptr<Scene> active_;
    std::optional<SceneRequest> pending_;
    int loadCount_ = 0;
    std::string loadFailure_;
};

}  // namespace skyhop
