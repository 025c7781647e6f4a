/*
 * Compares the run's steps with the ghost's each frame and rewrites the label's text and colour
 * only when the lead changes. A missing ghost and one that gives no steps are treated alike, as no
 * lead.
 */
#include "menus/ghostMarker.h"

#include "ball/ghostBall.h"
#include "platform/core/GameObject.h"
#include "platform/ui/TextLabel.h"
#include "state/Static.h"

namespace skyhop {

namespace {

constexpr glm::vec4 aheadColor{0.55f, 1.0f, 0.6f, 1.0f};
constexpr glm::vec4 behindColor{1.0f, 0.6f, 0.5f, 1.0f};
constexpr glm::vec4 levelColor{0.85f, 0.9f, 1.0f, 1.0f};

}  // namespace

std::string ghostMarker::textFor(int lead) {
    if (lead == 0) return "GHOST =";
    // A negative number brings its own minus sign, so only the plus is added.
    return "GHOST " + std::string(lead > 0 ? "+" : "") + std::to_string(lead);
}

void ghostMarker::onStart() { label_ = gameObject().getComponent<TextLabel>(); }

void ghostMarker::onUpdate() {
    if (!label_) return;
    const std::optional<int> ghostSteps = ghost ? ghost->steps() : std::nullopt;
    // At 12 steps against the ghost's 9 the lead is 3, shown as "GHOST +3".
    const std::optional<int> lead = ghostSteps ? std::optional(Static::currentSteps - *ghostSteps) : std::nullopt;
    // Two empty leads compare equal too, so the label is left alone while no ghost plays.
    if (lead == shownLead_) return;
    shownLead_ = lead;
    label_->text = lead ? textFor(*lead) : "";
    label_->color = !lead || *lead == 0 ? levelColor : *lead > 0 ? aheadColor : behindColor;
}

}  // namespace skyhop
