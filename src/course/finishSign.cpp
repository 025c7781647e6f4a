/*
 * Advances a clock by a fixed tick per frame and shows the sprite whose one-unit band holds it.
 */
#include "course/finishSign.h"

#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"

#include <array>

namespace skyhop {

void finishSign::onStart() {
    spriteRenderer = gameObject().getComponent<SpriteRenderer>();
    time = 0.0f;
}

void finishSign::onUpdate() {
    time += tick;
    if (const SpriteRef* sprite = bandSprite(); sprite && spriteRenderer) spriteRenderer->sprite = *sprite;
    // Runs after the sprite is picked: at 7 or more no band matches, so the whole word stays for
    // that frame before the loop restarts.
    if (time >= end) time = firstBand;
}

// Bands [1, 2) to [6, 7), one per prefix; outside them the sign keeps the picture it shows.
const SpriteRef* finishSign::bandSprite() const {
    const std::array<const SpriteRef*, 6> bands{&f, &fi, &fin, &fini, &finis, &finish};
    if (time < firstBand) return nullptr;
    // The test above rules out negative differences, which size_t cannot hold. A time of 3.5 gives
    // band 2, fin.
    const auto band = static_cast<size_t>(time - firstBand);
    return band < bands.size() ? bands[band] : nullptr;
}

SpriteRef finishSign::field(std::string_view name) const {
    const std::array<std::pair<std::string_view, const SpriteRef*>, 6> fields{
        {{"f", &f}, {"fi", &fi}, {"fin", &fin}, {"fini", &fini}, {"finis", &finis}, {"finish", &finish}}};
    for (const auto& [fieldName, sprite] : fields)
        if (fieldName == name) return *sprite;
    return nullptr;
}

}  // namespace skyhop
