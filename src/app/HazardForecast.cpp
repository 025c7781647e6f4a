#include "app/HazardForecast.h"

#include "course/missileMove.h"
#include "course/ufoMove.h"
#include "course/ufoSideMove.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "scenes/GameLook.h"
#include "state/Tags.h"

#include <algorithm>
#include <cmath>

namespace skyhop {

namespace {

// The ball's radius and a little room, since the bot cannot place the ball to the millimetre.
constexpr float ballReach = GameLook::ballRadius + 0.03f;
// A missile flies its speed times this each frame, toward smaller z.
constexpr float flightFactor = -missileMove::flightFactor;

// A shuttle's coordinate after `travel` more units of motion, from `from`, heading for `turn`
// (toward) or back to `start`. One round trip is twice the length of the run.
float shuttled(float from, float start, float turn, bool toward, float travel) {
    const float length = std::abs(turn - start);
    if (length == 0.0f) return start;
    const float gone = std::abs(from - start);
    const float phase = std::fmod((toward ? gone : 2.0f * length - gone) + travel, 2.0f * length);
    const float distance = phase <= length ? phase : 2.0f * length - phase;
    return start + (turn > start ? distance : -distance);
}

// How many frames from now on the ball and a hazard, this far apart beyond their reach along x
// and z and closing in by at most `closing` a frame, cannot touch; at least the next frame.
long framesApart(glm::vec2 gap, glm::vec2 closing) {
    constexpr float never = 1.0e6f;
    float apart = 0.0f;
    for (int axis = 0; axis < 2; ++axis)
        if (gap[axis] > 0.0f) apart = std::max(apart, closing[axis] > 0.0f ? gap[axis] / closing[axis] : never);
    // One frame short, for the rounding of the positions.
    return std::max(1L, static_cast<long>(std::min(apart, never)) - 1);
}

}  // namespace

// How far a hazard moves in a frame at most, along x and z: a shuttle turns, a missile waits, but
// neither ever goes faster.
glm::vec2 HazardForecast::pace(const Hazard& hazard) {
    const float speed = std::abs(hazard.speed);
    return hazard.motion == Motion::AlongX ? glm::vec2(speed, 0.0f) : glm::vec2(0.0f, speed);
}

HazardForecast::HazardForecast(const Scene& scene, float farthestZ) {
    for (const auto& owned : scene.objects()) {
        const GameObject* object = owned.get();
        if (!object->compareTag(tags::missile) && !object->compareTag(tags::ufo)) continue;
        if (!object->activeInHierarchy() || object->destroyQueued()) continue;
        const auto* collider = object->getComponent<BoxCollider>();
        if (!collider || !collider->enabled) continue;
        const glm::vec3 at = object->transform().position();
        if (at.z > farthestZ) continue;
        const glm::vec2 reach = glm::vec2(collider->size.x, collider->size.z) / 2.0f + ballReach;
        if (const auto* missile = object->getComponent<missileMove>())
            hazards_.push_back({Motion::Flight, {at.x, at.z}, reach, missile->speed * flightFactor, missile->stepCount});
        else if (const auto* ufo = object->getComponent<ufoMove>(); ufo && ufo->started())
            hazards_.push_back(shuttling(Motion::AlongZ, {at.x, at.z}, reach, *ufo));
        else if (const auto* side = object->getComponent<ufoSideMove>(); side && side->started())
            hazards_.push_back(shuttling(Motion::AlongX, {at.x, at.z}, reach, *side));
    }
}

HazardForecast::Hazard HazardForecast::shuttling(Motion motion, glm::vec2 at, glm::vec2 reach, const Shuttle& shuttle) {
    Hazard hazard{motion, at, reach, shuttle.speed, 0, shuttle.startPosition, shuttle.turnAround, shuttle.down};
    const float low = std::min(shuttle.startPosition, shuttle.turnAround);
    const float high = std::max(shuttle.startPosition, shuttle.turnAround);
    hazard.shuttle = motion == Motion::AlongZ ? std::pair(glm::vec2(at.x, low), glm::vec2(at.x, high))
                                              : std::pair(glm::vec2(low, at.y), glm::vec2(high, at.y));
    return hazard;
}

glm::vec2 HazardForecast::positionAt(const Hazard& hazard, float frame, const StepFrames& stepFrame) const {
    switch (hazard.motion) {
        case Motion::Flight: {
            const float flying = frame - std::max(stepFrame.frameOf(hazard.stepCount), 0.0f);
            return {hazard.at.x, hazard.at.y - hazard.speed * std::max(flying, 0.0f)};
        }
        case Motion::AlongZ:
            return {hazard.at.x, shuttled(hazard.at.y, hazard.start, hazard.turn, hazard.towardTurn, hazard.speed * frame)};
        case Motion::AlongX:
            return {shuttled(hazard.at.x, hazard.start, hazard.turn, hazard.towardTurn, hazard.speed * frame), hazard.at.y};
    }
    return hazard.at;
}

// A missile's run between the two frames; a saucer's whole shuttle.
std::pair<glm::vec2, glm::vec2> HazardForecast::span(const Hazard& hazard, float from, float to,
                                                     const StepFrames& stepFrame) const {
    switch (hazard.motion) {
        case Motion::Flight: {
            const glm::vec2 first = positionAt(hazard, from, stepFrame);
            const glm::vec2 last = positionAt(hazard, to, stepFrame);
            return {glm::min(first, last), glm::max(first, last)};
        }
        case Motion::AlongZ:
        case Motion::AlongX:
            return hazard.shuttle;
    }
    return {hazard.at, hazard.at};
}

bool HazardForecast::threatens(glm::vec2 start, glm::vec2 end, float from, float to, const StepFrames& stepFrame) const {
    const glm::vec2 low = glm::min(start, end);
    const glm::vec2 high = glm::max(start, end);
    for (const Hazard& hazard : hazards_) {
        // The hazard's span in the time looked at: no touch outside it.
        const auto [spanLow, spanHigh] = span(hazard, from, to, stepFrame);
        if (spanHigh.x <= low.x - hazard.reach.x || spanLow.x >= high.x + hazard.reach.x ||
            spanHigh.y <= low.y - hazard.reach.y || spanLow.y >= high.y + hazard.reach.y)
            continue;
        const glm::vec2 closing = pace(hazard) + (to > from ? glm::abs(end - start) / (to - from) : glm::vec2(0.0f));
        for (float frame = from; frame <= to;) {
            const glm::vec2 ball = to > from ? glm::mix(start, end, (frame - from) / (to - from)) : start;
            const glm::vec2 at = positionAt(hazard, frame, stepFrame);
            if (std::abs(at.x - ball.x) < hazard.reach.x && std::abs(at.y - ball.y) < hazard.reach.y) return true;
            // The frames are stepped through one by one, as the ones looked at are, but those in
            // which the gap cannot have closed yet are not looked at.
            for (long skip = framesApart(glm::abs(at - ball) - hazard.reach, closing); skip > 0 && frame <= to; --skip)
                frame += 1.0f;
        }
    }
    return false;
}

}  // namespace skyhop
