#include "ball/playerinstantiate.h"

#include "platform/engine/Engine.h"
#include "state/PreferenceKeys.h"

#include <array>

namespace skyhop {

void playerinstantiate::onLoad() {
    playerInt = read(prefs(), keys::playerInt);
    const std::array<GameObject*, 7> models{ball1, cage, disco, marble, paper, biome, bowling};
    if (playerInt < 1 || playerInt > 7) return;
    if (GameObject* model = models[static_cast<size_t>(playerInt - 1)]) model->setActive(true);
}

}  // namespace skyhop
