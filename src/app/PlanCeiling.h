#pragma once

#include "app/BotPlanning.h"
#include "app/CourseMap.h"
#include "scenes/Course.h"

#include <array>
#include <optional>
#include <stdexcept>

namespace skyhop {

// The most a bot's plan could still be worth from a bounce on each cell ahead, with so many
// bounces left to weigh, whatever the hazards and however worn the tiles: a hop or a stay whose
// ceiling is no better than the best plan found so far need not be weighed, as it could only tie
// with it or lose. A plan's worth is a sum of whole gems, half gems, and the win's and a hit's
// worths, so the ceilings add up exactly as the plans do.
class PlanCeiling {
public:
    // From a bounce on firstRow with BotPlanning::lookAhead bounces left. `end(row, lane, depth)`
    // is the worth of a plan that ends at a bounce there with depth bounces left, or none where it
    // goes on; `lands(row, lane)` says whether a hop may land on the cell.
    template <class End, class Lands>
    PlanCeiling(const CourseMap& course, int firstRow, End end, Lands lands) : firstRow_(firstRow) {
        for (int row = 0; row < rows; ++row)
            for (int lane = 0; lane < lanes; ++lane) {
                const CourseMap::Cell& cell = course.at(firstRow + row, lane);
                landings_[at(row, lane)] = {lands(firstRow + row, lane), cell.tile == CourseMap::Tile::Win,
                                            static_cast<float>(cell.worth)};
            }
        // A row on, a plan has a bounce fewer left.
        for (int depth = 0; depth < depths; ++depth)
            for (int row = 0; row < rows - depth; ++row)
                for (int lane = 0; lane < lanes; ++lane) {
                    const std::optional<float> ends = end(firstRow + row, lane, depth);
                    if (!ends && depth == 0) throw std::logic_error("a plan that goes on past its look-ahead");
                    ceilings_[static_cast<size_t>(depth)][at(row, lane)] = ends ? *ends : onward(row, lane, depth);
                }
    }

    // A hop, from a bounce with `depth` bounces left, on to the cell.
    float hop(int row, int lane, int depth) const;
    // One bounce more on the cell, its cost taken.
    float stay(int row, int lane, int depth) const;

private:
    static constexpr int depths = BotPlanning::lookAhead + 1;
    static constexpr int rows = BotPlanning::lookAhead + 1;
    static constexpr int lanes = Course::lanes;

    struct Landing {
        bool lands = false;
        bool wins = false;
        float worth = 0.0f;
    };

    static size_t at(int row, int lane) { return static_cast<size_t>(row * lanes + lane); }
    // The same with rows counted from the first, unchecked.
    float onward(int row, int lane, int depth) const;
    float hopOn(int row, int lane, int depth) const;
    float stayOn(int row, int lane, int depth) const;
    // Rows counted from the first; throws std::logic_error beyond the look-ahead.
    int rowFromFirst(int row, int depth) const;

    int firstRow_;
    std::array<Landing, rows * lanes> landings_{};
    std::array<std::array<float, rows * lanes>, depths> ceilings_{};
};

}  // namespace skyhop
