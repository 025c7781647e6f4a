#pragma once

#include "platform/core/GameObject.h"

#include <glm/glm.hpp>

#include <limits>
#include <optional>
#include <vector>

namespace skyhop {

class BoxCollider;
class Engine;
class Scene;
class Shuttle;
class missileMove;
class ufoMove;
class ufoSideMove;

// Where the scene's armed hazards will be in the frames to come, worked out from where they are
// now and how their components move them: missiles fly down the course once the run has gone
// their step count, saucers shuttle between the ends of their run.
class HazardForecast {
public:
    // When the run reaches each step count, as a plan foresees it: the frame from now, below 0
    // for a count reached already, very large for one not foreseen.
    struct StepFrames {
        int stepsNow = 0;
        int foreseen = 0;             // the plan reaches up to this count
        const float* frames = nullptr;  // frames[i]: when it reaches stepsNow + 1 + i

        float frameOf(int steps) const {
            if (steps <= stepsNow) return -1.0f;
            return steps > foreseen ? 1.0e9f : frames[steps - stepsNow - 1];
        }
    };

    // A hazard object of the scene and the components that tell how it moves (null where it has
    // none); a forecast reads them as they are when it is made.
    struct Source {
        ObjectRef object;
        const BoxCollider* collider;
        const missileMove* missile;
        const ufoMove* alongZ;
        const ufoSideMove* alongX;
    };
    // The scene's hazard objects in scene order.
    static std::vector<Source> sourcesIn(const Scene& scene);

    // The stretch of the course along z that the ball keeps to in every look at the forecast: a
    // hazard that can never come within reach of it is left out.
    struct Stretch {
        float nearZ = std::numeric_limits<float>::lowest();
        float farZ = std::numeric_limits<float>::max();
    };

    // The hazards beyond farthestZ are left out (a person sees only those on the screen).
    explicit HazardForecast(const Scene& scene, float farthestZ = std::numeric_limits<float>::max())
        : HazardForecast(sourcesIn(scene), {}, farthestZ) {}
    HazardForecast(const std::vector<Source>& sources, Stretch stretch, float farthestZ = std::numeric_limits<float>::max());

    // Whether a ball held over the point (x, z) from frame `from` to frame `to` would touch a hazard.
    // A look outside the forecast's stretch throws std::logic_error.
    bool threatens(glm::vec2 ball, float from, float to, const StepFrames& stepFrame) const {
        return threatens(ball, ball, from, to, stepFrame);
    }
    // The same for a ball that glides at an even pace from one point to another meanwhile.
    bool threatens(glm::vec2 start, glm::vec2 end, float from, float to, const StepFrames& stepFrame) const;

    bool empty() const { return hazards_.empty(); }

private:
    enum class Motion { Flight, AlongZ, AlongX };

    struct Hazard {
        Motion motion;
        glm::vec2 at;        // x and z now
        glm::vec2 reach;     // half the footprint that touches the ball, ball included
        float speed;         // per frame
        glm::vec2 pace;      // how far it moves in a frame at most, along x and z
        int stepCount = 0;   // a missile's
        float start = 0.0f;  // a saucer's shuttle ends and heading
        float turn = 0.0f;
        bool towardTurn = false;
        // The low and high corners of where it can be: a saucer's whole run; a missile's lane,
        // whose z a look works out from the frames it spans.
        glm::vec2 low{};
        glm::vec2 high{};
    };

    static std::optional<Hazard> moving(const Source& source, glm::vec2 at, glm::vec2 reach);
    static Hazard flying(glm::vec2 at, glm::vec2 reach, float speed, int stepCount);
    static Hazard shuttling(Motion motion, glm::vec2 at, glm::vec2 reach, const Shuttle& shuttle);

    static glm::vec2 pace(Motion motion, float speed);
    static bool mayReach(const Hazard& hazard, Stretch stretch);
    // Where the hazard is in that frame; a missile takes off in frame `takeOff`.
    static glm::vec2 positionAt(const Hazard& hazard, float frame, float takeOff);
    static bool reaches(const Hazard& hazard, glm::vec2 start, glm::vec2 end, glm::vec2 ballPace, float from, float to,
                        float takeOff);

    Stretch stretch_;
    std::vector<Hazard> hazards_;
};

// The hazard objects of the scene loaded now, listed once a scene load: the hazards a scene
// builds with itself, for the bots' forecasts at every bounce.
class SceneHazards {
public:
    explicit SceneHazards(Engine& engine) : engine_(&engine) {}

    const std::vector<HazardForecast::Source>& sources();

private:
    Engine* engine_;
    int listedAtLoad_ = -1;
    std::vector<HazardForecast::Source> sources_;
};

}  // namespace skyhop
