#pragma once

#include "platform/core/Component.h"
#include "state/GhostRun.h"

#include <optional>

namespace skyhop {

// The level's best run, played beside the player's ball as a see-through look: it follows the
// kept track frame by frame and leaves where that run ended. It has no collider and reaches into
// nothing, so it cannot change the run being played. It plays when ghosts are on and the level has
// a run that fits its course and this build.
class ghostBall : public ComponentOf<ghostBall> {
public:
    int level = 0;
    std::uint64_t course = 0;

    void onStart() override;
    void onLateUpdate() override;

    // The steps the kept run had by now; nullopt when no ghost plays, or once its run has ended.
    std::optional<int> steps() const;

private:
    std::optional<GhostRun> run_;
    std::optional<std::size_t> frame_;
    float time_ = 0.0f;
};

}  // namespace skyhop
