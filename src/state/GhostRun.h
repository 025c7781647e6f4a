#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace skyhop {

// Where the ball was at the end of one frame of a run, and the steps it had by then. Time is the
// level's game time, so frames of a paused game share one.
struct GhostFrame {
    float time = 0.0f;
    glm::vec3 position{0.0f};
    int steps = 0;

    bool operator==(const GhostFrame&) const = default;
};

// One run of a level, kept to race against and to watch again: the ball's track frame by frame,
// the input that plays the run again (a scenario's lines, from the level's load on), and how it
// ended. The build's version and the course's checksum tell whether it still fits the level.
struct GhostRun {
    int level = 0;
    std::string version;
    std::uint64_t course = 0;
    int steps = 0;
    int gems = 0;
    bool won = false;
    std::vector<GhostFrame> track;
    std::string input;

    // The better of two runs goes further, or as far with more gems.
    bool beats(const GhostRun& other) const;
    // The frame shown at a level time: the last one that ended by then; nullopt once the run has
    // ended (or before its first frame).
    std::optional<std::size_t> frameAt(float time, std::size_t from = 0) const;
};

// The track in a few bytes a frame: each float's bit pattern as the difference from the frame
// before, as a variable-length integer, so the track reads back bit for bit.
std::string encodeGhostTrack(const std::vector<GhostFrame>& track);
// nullopt for bytes that are not a track.
std::optional<std::vector<GhostFrame>> decodeGhostTrack(std::string_view bytes);

}  // namespace skyhop
