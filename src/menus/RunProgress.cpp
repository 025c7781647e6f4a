/*
 * Redraws the run's title, bar and record mark every frame from the shared step count. All three
 * rest on fractions of the level's length clamped to 0..1, which place() turns into positions
 * along the bar.
 */
#include "menus/RunProgress.h"

#include "platform/core/GameObject.h"
#include "platform/engine/Engine.h"
#include "platform/ui/TextLabel.h"
#include "state/PreferenceKeys.h"
#include "state/Static.h"

#include <algorithm>

namespace skyhop {

// Read once at the start, so a best distance saved later does not move the mark.
void RunProgress::onStart() { bestBefore_ = read(prefs(), keys::playerBestDistance); }

void RunProgress::onUpdate() {
    // Without a length there is no fraction to show, and the divisions below would be by zero.
    if (length <= 0) return;
    const float reached = std::clamp(static_cast<float>(Static::currentSteps) / static_cast<float>(length), 0.0f, 1.0f);
    if (title) title->text = titleFor(reached);
    if (fill) {
        fill->transform().setLocalScale({reached, 1.0f, 1.0f});
        // Scaling works about the centre, so the fill is moved to keep its left end fixed: with
        // reached 0.5 and barWidth 0.5 its centre goes to -0.125.
        fill->transform().setLocalPosition({place(reached / 2.0f), fill->transform().localPosition().y, -0.002f});
    }
    if (best) {
        const float record = std::clamp(bestBefore_ / static_cast<float>(length), 0.0f, 1.0f);
        best->setActive(record > 0.0f);
        best->transform().setLocalPosition({place(record), best->transform().localPosition().y, -0.003f});
    }
}

std::string RunProgress::titleFor(float reached) {
    if (reached >= 0.75f) return "So close!";
    if (reached >= 0.4f) return "Halfway there!";
    return "Keep hopping!";
}

// Where a fraction of the level lies along the bar, from its left end.
float RunProgress::place(float fraction) const { return (fraction - 0.5f) * barWidth; }

}  // namespace skyhop
