#pragma once

#include "platform/core/Component.h"

namespace skyhop {

class AudioSource;

// The background music: the first music object loaded keeps playing across every scene load,
// and the copies that later scenes carry remove themselves, so the music never restarts.
class music : public ComponentOf<music> {
public:
    static music* _instance;

    AudioSource* backmusic = nullptr;

    music() = default;
    music(const music& other) : ComponentOf(other) {}
    ~music() override;

    static music* instance(Scene& scene);

    void onLoad() override;

    void PlayMusic();
    void StopMusic();

private:
    void keep();
};

}  // namespace skyhop
