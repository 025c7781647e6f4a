/*
 * Works out each sparkle from the burst's age, seed and origin, with no state stored per particle.
 * play records the origin, picks a seed and resets the age; onUpdate advances the age and ends or
 * restarts the burst. particles evaluates particleAt for each index, so asking twice at one age
 * gives the same picture.
 */
#include "platform/render/ParticleBurst.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

#include <glm/gtc/constants.hpp>

#include <cmath>
#include <cstring>

namespace skyhop {

namespace {

// A cheap integer hash: cosmetic randomness that leaves the game's seeded generator alone, so
// effects never change how a scripted game plays out.
std::uint32_t hash(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

float unitFloat(std::uint32_t seed, std::uint32_t salt) {
    // Keeps 24 bits, which a float holds exactly, so the result runs from 0 to 1 with both ends
    // included.
    return static_cast<float>(hash(seed ^ (salt * 0x9e3779b9U)) & 0xffffffU) / static_cast<float>(0xffffff);
}

std::uint32_t bitsOf(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

constexpr float drag = 3.5f;

}  // namespace

void ParticleBurst::play() {
    progress_.origin = transform().position();
    const glm::vec3 o = progress_.origin;
    // Mixing position with the frame count gives bursts started in one frame at different places,
    // or at one place in different frames, their own patterns.
    progress_.seed = hash(bitsOf(o.x) ^ hash(bitsOf(o.y) ^ hash(bitsOf(o.z) ^
                          static_cast<std::uint32_t>(time().frameCount()))));
    progress_.age = 0.0f;
    progress_.playing = true;
    progress_.played = true;
}

void ParticleBurst::onStart() {
    if (playOnStart) play();
}

void ParticleBurst::onUpdate() {
    if (!progress_.playing) return;
    progress_.age += time().deltaTime();
    if (progress_.age < duration) return;
    // A looping burst restarts at age 0 from the object's present position and returns, so it
    // never gets as far as destroying its owner.
    if (loops) {
        play();
        return;
    }
    progress_.playing = false;
    if (destroyOwnerWhenFinished) scene().destroy(gameObject());
}

void ParticleBurst::particles(std::vector<Particle>& out) const {
    // particleAt divides by duration, so a zero duration must stop here.
    if (!progress_.playing || duration <= 0.0f) return;
    for (int i = 0; i < count; ++i) out.push_back(particleAt(i, progress_.age));
}

ParticleBurst::Particle ParticleBurst::particleAt(int index, float t) const {
    // Each particle has eight salts of its own, of which 0 to 6 are used; a k of 8 would repeat
    // the next particle's first value.
    const auto salt = static_cast<std::uint32_t>(index) * 8U;
    const auto random = [&](std::uint32_t k) { return unitFloat(progress_.seed, salt + k); };
    // Mostly outwards and upwards: stars should leap off the tile, not dive into it.
    const float azimuth = glm::two_pi<float>() * (static_cast<float>(index) + random(0) * 0.8f) / count;
    const float elevation = glm::mix(0.15f, 1.2f, random(1));
    const glm::vec3 direction{std::cos(azimuth) * std::cos(elevation), std::sin(elevation),
                              std::sin(azimuth) * std::cos(elevation)};
    const glm::vec3 velocity = direction * speed * glm::mix(0.55f, 1.0f, random(2));
    // The distance factor for a speed that decays as exp(-drag * t). At 0.75 s it is about 0.265,
    // and it never exceeds 1 / 3.5, or about 0.286. Gravity is added separately, without drag.
    const float travelled = (1.0f - std::exp(-drag * t)) / drag;
    const glm::vec3 position = progress_.origin + velocity * travelled - glm::vec3(0.0f, 0.5f * gravity * t * t, 0.0f);

    const float phase = t / duration;
    const float popIn = std::min(1.0f, t / 0.06f);
    const float twinkle = 0.8f + 0.2f * std::sin(t * 32.0f + random(3) * 6.28f);
    const float grow = glm::mix(0.7f, 1.3f, random(4));
    glm::vec4 tint = glm::mix(color, endColor, phase * phase);
    // Alpha follows the cube of phase and colour the square, so fading comes late: halfway
    // through, colour has moved 25% and alpha 12.5%.
    tint.a = glm::mix(color.a, endColor.a, phase * phase * phase);
    const float spin = (random(5) - 0.5f) * 8.0f * t + random(6) * 6.28f;
    return {position, size * grow * popIn * twinkle * (1.0f - 0.5f * phase), spin, tint};
}

}  // namespace skyhop
