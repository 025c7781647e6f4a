/*
 * Replays a stored run by adding up frame times and placing the object at the track entry for that
 * moment; with no run it switches itself off at the start.
 */
#include "ball/ghostBall.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "state/GhostRuns.h"
#include "state/PreferenceKeys.h"

namespace skyhop {

void ghostBall::onStart() {
    if (read(prefs(), keys::ghostsOn) != 0) run_ = GhostRuns(prefs(), log()).best(level, course);
    if (!run_) gameObject().setActive(false);
}

void ghostBall::onLateUpdate() {
    if (!run_) return;
    // The same clock as the recording's: the level's game time, frame by frame.
    time_ += time().deltaTime();
    // The previous index goes back in, 0 at first; an empty result ends the ghost.
    frame_ = run_->frameAt(time_, frame_.value_or(0));
    if (!frame_) {
        gameObject().setActive(false);
        return;
    }
    transform().setPosition(run_->track[*frame_].position);
}

std::optional<int> ghostBall::steps() const {
    if (!run_ || !frame_) return std::nullopt;
    return run_->track[*frame_].steps;
}

}  // namespace skyhop
