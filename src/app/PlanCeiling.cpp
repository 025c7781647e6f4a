/*
 * Answers from tables the constructor fills, one for each number of bounces left. A value at one
 * depth is read from the table for one bounce fewer, so the depths must be filled in ascending
 * order. The public methods check and shift course rows first; the constructor uses onward, which
 * works on shifted rows.
 */
#include "app/PlanCeiling.h"

#include <algorithm>
#include <stdexcept>

namespace skyhop {

namespace {

using Plan = BotPlanning;

}  // namespace

// The cell is reached with depth - 1 bounces left, so the range is checked for that depth, and a
// depth of 0 throws.
float PlanCeiling::hop(int row, int lane, int depth) const { return hopOn(rowFromFirst(row, depth - 1), lane, depth); }

float PlanCeiling::stay(int row, int lane, int depth) const { return stayOn(rowFromFirst(row, depth - 1), lane, depth); }

float PlanCeiling::onward(int row, int lane, int depth) const {
    return std::max({hopOn(row + 1, lane - 1, depth), hopOn(row + 1, lane + 1, depth), stayOn(row, lane, depth)});
}

float PlanCeiling::hopOn(int row, int lane, int depth) const {
    if (lane < 0 || lane >= lanes) return Plan::cannot;
    const Landing& landing = landings_[at(row, lane)];
    if (!landing.lands) return Plan::cannot;
    const float onward = landing.wins ? Plan::winWorth : ceilings_[static_cast<size_t>(depth - 1)][at(row, lane)];
    // A plan is never counted below a hit's worth, however poor the way on from the cell.
    return std::max(Plan::hitWorth, landing.worth + onward);
}

float PlanCeiling::stayOn(int row, int lane, int depth) const {
    return std::max(Plan::hitWorth, ceilings_[static_cast<size_t>(depth - 1)][at(row, lane)]) - Plan::stayCost;
}

int PlanCeiling::rowFromFirst(int row, int depth) const {
    const int fromFirst = row - firstRow_;
    if (depth < 0 || depth >= depths || fromFirst < 0 || fromFirst >= rows - depth)
        throw std::logic_error("a plan's ceiling beyond its look-ahead");
    return fromFirst;
}

}  // namespace skyhop
