/*
 * Assembles a scene's music object and its sound button from components, each function creating
 * one object and wiring it up. The button's two speaker pictures are held by its muteAll
 * component, which also receives the clicks.
 */
#include "scenes/SoundObjects.h"

#include "menus/SoundChoices.h"
#include "menus/muteAll.h"
#include "menus/music.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundBank.h"
#include "platform/core/Scene.h"
#include "platform/render/Textures.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace skyhop {

void addMusic(Scene& scene, const SoundBank& sounds) {
    GameObject& object = scene.createObject("music");
    object.addComponent<AudioSource>(sounds.music, 0.0f, true);
    object.addComponent<music>();
    object.addComponent<SoundChoices>();
}

void addSoundButton(Scene& scene, glm::vec2 anchor, glm::vec2 position) {
    constexpr float size = 110.0f;
    GameObject& object = scene.createObject("muteAll");
    object.addComponent<RectTransform>(RectTransform::at(anchor, position, {size, size}));
    auto& button = object.addComponent<muteAll>();
    button.on = Textures::speaker(128, false);
    button.mute = Textures::speaker(128, true);
    object.addComponent<Image>(button.on);
    // The handler keeps a reference to the component, which must therefore stay in place for as
    // long as the button can be clicked.
    object.addComponent<Button>([&button] { button.clicked(); });
}

}  // namespace skyhop
