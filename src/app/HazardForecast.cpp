#include "app/HazardForecast.h"

#include "course/missileMove.h"
#include "course/ufoMove.h"
#include "course/ufoSideMove.h"
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "scenes/GameLook.h"
#include "state/Tags.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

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
glm::vec2 HazardForecast::pace(Motion motion, float speed) {
    return motion == Motion::AlongX ? glm::vec2(std::abs(speed), 0.0f) : glm::vec2(0.0f, std::abs(speed));
}

std::vector<HazardForecast::Source> HazardForecast::sourcesIn(const Scene& scene) {
    std::vector<Source> sources;
    for (const auto& owned : scene.objects()) {
        GameObject* object = owned.get();
        if (!object->compareTag(tags::missile) && !object->compareTag(tags::ufo)) continue;
        sources.push_back({ObjectRef(object), object->getComponent<BoxCollider>(), object->getComponent<missileMove>(),
                           object->getComponent<ufoMove>(), object->getComponent<ufoSideMove>()});
    }
    return sources;
}

HazardForecast::HazardForecast(const std::vector<Source>& sources, Stretch stretch, float farthestZ) : stretch_(stretch) {
    for (const Source& source : sources) {
        const GameObject* object = source.object.get();
        if (!object || !object->activeInHierarchy() || object->destroyQueued()) continue;
        const BoxCollider* collider = source.collider;
        if (!collider || !collider->enabled) continue;
        const glm::vec3 at = object->transform().position();
        if (at.z > farthestZ) continue;
        const glm::vec2 reach = glm::vec2(collider->size.x, collider->size.z) / 2.0f + ballReach;
        const std::optional<Hazard> hazard = moving(source, {at.x, at.z}, reach);
        if (hazard && mayReach(*hazard, stretch)) hazards_.push_back(*hazard);
    }
}

// How the hazard moves, by its components; none for a saucer that has not started yet.
std::optional<HazardForecast::Hazard> HazardForecast::moving(const Source& source, glm::vec2 at, glm::vec2 reach) {
    if (const missileMove* missile = source.missile) return flying(at, reach, missile->speed * flightFactor, missile->stepCount);
    if (const ufoMove* ufo = source.alongZ; ufo && ufo->started()) return shuttling(Motion::AlongZ, at, reach, *ufo);
    if (const ufoSideMove* side = source.alongX; side && side->started()) return shuttling(Motion::AlongX, at, reach, *side);
    return std::nullopt;
}

// A look tests a hazard first against its band of z (see threatens): one whose band lies wholly
// beyond the stretch would fail that test in every look.
bool HazardForecast::mayReach(const Hazard& hazard, Stretch stretch) {
    if (hazard.motion == Motion::Flight)  // it flies one way only, from where it is now
        return hazard.speed >= 0.0f ? hazard.at.y > stretch.nearZ - hazard.reach.y : hazard.at.y < stretch.farZ + hazard.reach.y;
    return hazard.high.y > stretch.nearZ - hazard.reach.y && hazard.low.y < stretch.farZ + hazard.reach.y;
}

HazardForecast::Hazard HazardForecast::flying(glm::vec2 at, glm::vec2 reach, float speed, int stepCount) {
    return {Motion::Flight, at, reach, speed, pace(Motion::Flight, speed), stepCount, 0.0f, 0.0f, false, at, at};
}

HazardForecast::Hazard HazardForecast::shuttling(Motion motion, glm::vec2 at, glm::vec2 reach, const Shuttle& shuttle) {
    Hazard hazard{motion, at, reach, shuttle.speed, pace(motion, shuttle.speed), 0, shuttle.startPosition, shuttle.turnAround,
                  shuttle.down};
    const float low = std::min(shuttle.startPosition, shuttle.turnAround);
    const float high = std::max(shuttle.startPosition, shuttle.turnAround);
    if (motion == Motion::AlongZ) {
        hazard.low = {at.x, low};
        hazard.high = {at.x, high};
    } else {
        hazard.low = {low, at.y};
        hazard.high = {high, at.y};
    }
    return hazard;
}

glm::vec2 HazardForecast::positionAt(const Hazard& hazard, float frame, float takeOff) {
    switch (hazard.motion) {
        case Motion::Flight:
            return {hazard.at.x, hazard.at.y - hazard.speed * std::max(frame - takeOff, 0.0f)};
        case Motion::AlongZ:
            return {hazard.at.x, shuttled(hazard.at.y, hazard.start, hazard.turn, hazard.towardTurn, hazard.speed * frame)};
        case Motion::AlongX:
            return {shuttled(hazard.at.x, hazard.start, hazard.turn, hazard.towardTurn, hazard.speed * frame), hazard.at.y};
    }
    return hazard.at;
}

bool HazardForecast::threatens(glm::vec2 start, glm::vec2 end, float from, float to, const StepFrames& stepFrame) const {
    const glm::vec2 low = glm::min(start, end);
    const glm::vec2 high = glm::max(start, end);
    if (low.y < stretch_.nearZ || high.y > stretch_.farZ) throw std::logic_error("a look at the hazards beyond the stretch foreseen");
    const glm::vec2 ballPace = to > from ? glm::abs(end - start) / (to - from) : glm::vec2(0.0f);
    for (const Hazard& hazard : hazards_) {
        // Each hazard keeps to its band of x (a missile to its lane, a saucer to its run): one
        // across from the ball is passed over before anything is worked out.
        if (hazard.high.x <= low.x - hazard.reach.x || hazard.low.x >= high.x + hazard.reach.x) continue;
        // Along z, a missile spans its flight between the two frames, a saucer its whole run.
        float takeOff = 0.0f;
        float spanLow = hazard.low.y;
        float spanHigh = hazard.high.y;
        if (hazard.motion == Motion::Flight) {
            takeOff = std::max(stepFrame.frameOf(hazard.stepCount), 0.0f);
            const float first = positionAt(hazard, from, takeOff).y;
            const float last = positionAt(hazard, to, takeOff).y;
            spanLow = std::min(first, last);
            spanHigh = std::max(first, last);
        }
        if (spanHigh <= low.y - hazard.reach.y || spanLow >= high.y + hazard.reach.y) continue;
        if (reaches(hazard, start, end, ballPace, from, to, takeOff)) return true;
    }
    return false;
}

// Whether the hazard touches the ball in one of the frames looked at.
bool HazardForecast::reaches(const Hazard& hazard, glm::vec2 start, glm::vec2 end, glm::vec2 ballPace, float from, float to,
                             float takeOff) {
    const glm::vec2 closing = hazard.pace + ballPace;
    for (float frame = from; frame <= to;) {
        const glm::vec2 ball = to > from ? glm::mix(start, end, (frame - from) / (to - from)) : start;
        const glm::vec2 at = positionAt(hazard, frame, takeOff);
        if (std::abs(at.x - ball.x) < hazard.reach.x && std::abs(at.y - ball.y) < hazard.reach.y) return true;
        // The frames are stepped through one by one, as the ones looked at are, but those in
        // which the gap cannot have closed yet are not looked at.
        for (long skip = framesApart(glm::abs(at - ball) - hazard.reach, closing); skip > 0 && frame <= to; --skip)
            frame += 1.0f;
    }
    return false;
}

const std::vector<HazardForecast::Source>& SceneHazards::sources() {
    if (listedAtLoad_ != engine_->scenes().loadCount()) {
        listedAtLoad_ = engine_->scenes().loadCount();
        sources_ = HazardForecast::sourcesIn(engine_->scene());
    }
    return sources_;
}

}  // namespace skyhop
