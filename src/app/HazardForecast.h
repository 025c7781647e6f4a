#pragma once

#include <glm/glm.hpp>

#include <limits>
#include <vector>

namespace skyhop {

class Scene;
class Shuttle;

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

    // The hazards beyond farthestZ are left out (a person sees only those on the screen).
    explicit HazardForecast(const Scene& scene, float farthestZ = std::numeric_limits<float>::max());

    // Whether a ball held over the point (x, z) from frame `from` to frame `to` would touch a hazard.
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

    static Hazard flying(glm::vec2 at, glm::vec2 reach, float speed, int stepCount);
    static Hazard shuttling(Motion motion, glm::vec2 at, glm::vec2 reach, const Shuttle& shuttle);

    static glm::vec2 pace(Motion motion, float speed);
    // Where the hazard is in that frame; a missile takes off in frame `takeOff`.
    static glm::vec2 positionAt(const Hazard& hazard, float frame, float takeOff);
    static bool reaches(const Hazard& hazard, glm::vec2 start, glm::vec2 end, glm::vec2 ballPace, float from, float to,
                        float takeOff);

    std::vector<Hazard> hazards_;
};

}  // namespace skyhop
