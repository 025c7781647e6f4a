#pragma once

#include <glm/glm.hpp>

namespace skyhop {

class Scene;
struct SoundBank;

// The music object every scene carries: whichever scene comes first starts the music, and it
// plays on across all later scenes.
void addMusic(Scene& scene, const SoundBank& sounds);

// The sound button, a round badge placed like a RectTransform (anchor and offset in reference pixels).
void addSoundButton(Scene& scene, glm::vec2 anchor, glm::vec2 position);

}  // namespace skyhop
