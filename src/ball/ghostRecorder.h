#pragma once

#include "platform/core/Component.h"
#include "platform/input/InputRecorder.h"
#include "state/GhostRun.h"

#include <optional>

namespace skyhop {

class GameObject;

// Records the level's run as it is played: the ball's track frame by frame, and the input that
// plays it again. When the run is booked it is offered as the level's ghost, which keeps it when it
// is the level's best so far.
class ghostRecorder : public ComponentOf<ghostRecorder> {
public:
    // A run far longer than any level takes (a game left paused) is not kept.
    static constexpr std::size_t maxFrames = 60 * 60 * 20;

    int level = 0;
    std::uint64_t course = 0;

    void onStart() override;
    void onLateUpdate() override;

    // The run ended and was booked.
    void runBooked(bool won);

    const GhostRun& run() const { return run_; }

private:
    void recordInput();
    void recordFrame();

    GameObject* ball_ = nullptr;
    GhostRun run_;
    std::optional<InputRecorder> input_;
    float time_ = 0.0f;
    long recordedFrame_ = -1;
    bool focusLost_ = false;
    bool booked_ = false;
};

}  // namespace skyhop
