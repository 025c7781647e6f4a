#pragma once

#include "services/CalendarPopup.h"

#include <array>
#include <cstdint>
#include <optional>

namespace skyhop {

class Log;
class PreferenceStore;
class ServiceClock;

// The daily-reward calendar as our own overlay (CalendarScreen draws it): seven days with their
// heart rewards, one claim per calendar day of the player's clock, taken in order; after the
// seventh the week starts over, and a day missed loses nothing. A clock set back before the day
// of the last claim claims nothing until the calendar is past that day again, so no day ever
// pays twice. Its state lives in its own table (daily_reward).
class DailyRewardCalendar : public CalendarPopup {
public:
    static constexpr int dayCount = 7;
    static constexpr std::array<int, dayCount> rewards{1, 1, 2, 2, 3, 3, 5};

    enum class State { Ready, ClaimedToday, ClockBehind };

    DailyRewardCalendar(PreferenceStore& store, Log& log, const ServiceClock& clock);

    void setClickListener(const void* owner, ClickListener listener) override;
    void removeClickListener(const void* owner) override;
    void show() override { shown_ = true; }
    // Opens the calendar by itself on the first call of a local day on which a reward waits; at
    // most once a day, whether the player claims then or not.
    void openForTheDay();
    bool opensItselfToday() const;
    // Counts today as a day the calendar has opened by itself on, without opening it.
    void markOpenedToday();
    // For scenarios: as if the calendar had never opened by itself.
    void forgetOpenedDay();
    void close() { shown_ = false; }
    bool isShown() const { return shown_; }

    // The pictures of days 1 to 7, passed to the listener with each claim; the scene paints them.
    void setPictures(std::array<SpriteRef, dayCount> pictures) { pictures_ = std::move(pictures); }
    bool hasPictures() const { return pictures_[0] != nullptr; }
    const SpriteRef& picture(int dayNumber) const;

    // The day the next claim pays, 1 to 7.
    int dayToClaim() const { return static_cast<int>(claims_ % dayCount) + 1; }
    // How many days of the week on show are claimed.
    int claimedThisWeek() const;
    State state() const;

    // The claim button: pays the day to claim through the listener when the state is Ready.
    bool claim();
    // For scenarios: the popup calls its listener with that day and reward, as a claim would.
    void callListener(int dayNumber, int rewardValue) const;

private:
    std::int64_t today() const;
    void save();
    void saveOpenedDay();

    PreferenceStore* store_;
    Log* log_;
    const ServiceClock* clock_;
    const void* listenerOwner_ = nullptr;
    ClickListener listener_;
    std::array<SpriteRef, dayCount> pictures_;
    std::int64_t claims_ = 0;
    std::optional<std::int64_t> lastClaimDay_;
    std::optional<std::int64_t> lastOpenedDay_;
    bool shown_ = false;
};

}  // namespace skyhop
