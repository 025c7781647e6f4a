#pragma once

#include "platform/core/Component.h"

#include <string>

namespace skyhop {

class TextLabel;

// The game-over page's account of the run: a title that fits how far it got ("So close!" only
// near the end of the level) and a bar of the run's steps against the level's length, with a
// mark at the best run before this one.
class RunProgress : public ComponentOf<RunProgress> {
public:
    int length = 0;  // the level's length in steps
    float barWidth = 0.5f;
    TextLabel* title = nullptr;
    GameObject* fill = nullptr;
    GameObject* best = nullptr;

    void onStart() override;
    void onUpdate() override;

    // The title for a run that went that fraction of its level.
    static std::string titleFor(float reached);

private:
    float place(float fraction) const;

    float bestBefore_ = 0.0f;
};

}  // namespace skyhop
