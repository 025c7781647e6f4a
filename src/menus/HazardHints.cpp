/*
 * Gathers the hazards of each hint not yet recorded as shown, then waits for one to come into the
 * camera's view. Showing a hint records it in the preferences and empties its hazard list, so it
 * cannot come due again. While showing_ runs down no hazard is tested, so one line shows at a
 * time.
 */
#include "menus/HazardHints.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Camera.h"
#include "platform/ui/TextLabel.h"
#include "state/Tags.h"

namespace skyhop {

void HazardHints::onStart() {
    camera_ = Camera::main(scene());
    hints_ = {{{tags::missile, keys::missileHintShown, "Missile ahead: hop out of its lane!", {}},
               {tags::ufo, keys::saucerHintShown, "Flying saucer: let it pass, then hop!", {}},
               {tags::stopMove, keys::stopHintShown, "Stop sign: keep off its tile!", {}}}};
    for (Hint& hint : hints_)
        if (read(prefs(), hint.shown) == 0)
            for (GameObject* hazard : scene().findAllWithTag(hint.tag)) hint.hazards.emplace_back(hazard);
    hide();
}

void HazardHints::onUpdate() {
    if (showing_ > 0.0f) {
        showing_ -= time().deltaTime();
        if (showing_ <= 0.0f) hide();
        // Returns even on the frame that hides the line, so the next hint comes a frame later at
        // the earliest.
        return;
    }
    if (Hint* hint = dueHint()) show(*hint);
}

bool HazardHints::inView(const GameObject& hazard) const {
    if (!camera_ || !hazard.activeInHierarchy()) return false;
    const glm::vec3 point = camera_->worldToScreenPoint(hazard.transform().position());
    const Screen& screen = engine().screen();
    // A point behind the camera can also project inside the screen's borders, so depth is tested
    // too.
    return point.z > 0.0f && point.z <= nearEnough && point.x >= 0.0f && point.y >= 0.0f &&
           point.x <= static_cast<float>(screen.width) && point.y <= static_cast<float>(screen.height);
}

// When several hints are due, the one listed first in hints_ wins.
HazardHints::Hint* HazardHints::dueHint() {
    for (Hint& hint : hints_)
        for (const ObjectRef& hazard : hint.hazards)
            if (hazard && inView(*hazard.get())) return &hint;
    return nullptr;
}

void HazardHints::show(Hint& hint) {
    write(prefs(), hint.shown, 1);
    hint.hazards.clear();
    if (label) label->text = std::string(hint.text);
    if (panel) panel->setActive(true);
    showing_ = showFor;
}

void HazardHints::hide() {
    showing_ = 0.0f;
    if (panel) panel->setActive(false);
}

}  // namespace skyhop
