/*
 * Polls the saved heart count instead of waiting for a signal, so the label follows whatever
 * changes the balance.
 */
#include "menus/totalHearts.h"

#include "menus/GeneralNumber.h"
#include "platform/engine/Engine.h"
#include "platform/ui/TextLabel.h"
#include "state/PreferenceKeys.h"

namespace skyhop {

void totalHearts::onStart() { hearts = gameObject().getComponent<TextLabel>(); }

void totalHearts::onUpdate() { showNumber(hearts, read(prefs(), keys::playerRedHearts)); }

}  // namespace skyhop
