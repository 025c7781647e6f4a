/*
 * Each frame it picks the wording by comparing the counter's text itself, so no number is parsed.
 */
#include "menus/PluralCaption.h"

#include "platform/core/GameObject.h"
#include "platform/ui/TextLabel.h"

namespace skyhop {

void PluralCaption::onUpdate() {
    auto* caption = gameObject().getComponent<TextLabel>();
    if (caption && counter) caption->text = singular(counter->text) ? one : many;
}

}  // namespace skyhop
