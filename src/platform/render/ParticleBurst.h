#pragma once

#include "platform/core/Component.h"
#include "platform/ui/Sprite.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace skyhop {

// A short burst of sparkles, such as the stars a tile throws when the ball lands on it: they fly
// out from where the object was when the burst began, slow down, sink and fade. Once the burst
// is over it reports finished, so its owner can be destroyed (or destroys it itself when
// destroyOwnerWhenFinished is set). Its motion follows game time.
class ParticleBurst : public ComponentOf<ParticleBurst> {
public:
    DrawRole drawRole() const override { return DrawRole::Burst; }

    struct Particle {
        glm::vec3 position;
        float size;
        float spin;  // radians
        glm::vec4 color;
    };

    int count = 14;
    float duration = 0.75f;  // seconds of game time
    float speed = 1.8f;      // how fast they leave, world units per second
    float size = 0.1f;       // world units
    float gravity = 1.2f;
    glm::vec4 color{1.0f, 0.86f, 0.3f, 1.0f};   // at the start
    glm::vec4 endColor{1.0f, 1.0f, 0.9f, 0.0f}; // at the end
    SpriteRef sprite;                            // null: the built-in star
    bool playOnStart = true;
    // Starts over whenever it ends, for sparkles that keep going; it then never finishes.
    bool loops = false;
    bool destroyOwnerWhenFinished = false;

    // Starts the burst again from the object's current position.
    void play();
    bool playing() const { return progress_.playing; }
    bool finished() const { return progress_.played && !progress_.playing; }
    float age() const { return progress_.age; }

    // The sparkles as they are now, in world space; nothing once finished.
    void particles(std::vector<Particle>& out) const;

    void onStart() override;
    void onUpdate() override;

private:
    // A copy of a burst (a spawned effect) starts fresh rather than half-way through.
    struct Progress {
        Progress() = default;
        Progress(const Progress&) {}
        Progress& operator=(const Progress&) = delete;

        float age = 0.0f;
        bool playing = false;
        bool played = false;
        std::uint32_t seed = 0;
        glm::vec3 origin{0.0f};
    };

    Particle particleAt(int index, float t) const;

    Progress progress_;
};

}  // namespace skyhop
