/*
 * Keeps the number of claims, the day of the last one and the day the calendar last opened by
 * itself, and derives the rest from them and the clock's local day. The constructor reads them
 * from two tables; claiming and opening write them back at once. Both are decided by state(),
 * which is worked out afresh at each call, so a new day needs no reset.
 */
#include "services/DailyRewardCalendar.h"

#include "platform/core/Log.h"
#include "platform/store/PreferenceStore.h"
#include "services/ServiceClock.h"
#include "services/ServiceWrite.h"

#include <chrono>
#include <ctime>

namespace skyhop {

namespace {

// The day number of the player's local calendar date: days since 1970-01-01.
std::int64_t localDay(ServiceClock::TimePoint at) {
    using namespace std::chrono;
    const std::time_t seconds = system_clock::to_time_t(at);
    std::tm local{};
    localtime_r(&seconds, &local);
    // tm counts years from 1900 and months from 0. Building the number from local date fields
    // makes it change at local midnight, whatever the offset from UTC.
    const year_month_day date{year(local.tm_year + 1900), month(static_cast<unsigned>(local.tm_mon + 1)),
                              day(static_cast<unsigned>(local.tm_mday))};
    return sys_days(date).time_since_epoch().count();
}

}  // namespace

DailyRewardCalendar::DailyRewardCalendar(PreferenceStore& store, Log& log, const ServiceClock& clock)
    : store_(&store), log_(&log), clock_(&clock) {
    readServiceTable(log, "daily reward", [&] {
        Statement query = store.database().prepare("SELECT claims, last_claim_day FROM daily_reward WHERE id = 1");
        // No row means no claim yet: the count stays 0 and the last day empty, which state() takes
        // as Ready.
        if (!query.step()) return;
        claims_ = query.columnInteger(0);
        lastClaimDay_ = query.columnInteger(1);
    });
    readServiceTable(log, "daily reward", [&] {
        Statement query = store.database().prepare("SELECT day FROM daily_reward_opened WHERE id = 1");
        if (query.step()) lastOpenedDay_ = query.columnInteger(0);
    });
}

void DailyRewardCalendar::openForTheDay() {
    if (!opensItselfToday()) return;
    show();
    markOpenedToday();
}

bool DailyRewardCalendar::opensItselfToday() const { return state() == State::Ready && lastOpenedDay_ != today(); }

void DailyRewardCalendar::markOpenedToday() {
    lastOpenedDay_ = today();
    saveOpenedDay();
}

void DailyRewardCalendar::setClickListener(const void* owner, ClickListener listener) {
    listenerOwner_ = owner;
    listener_ = std::move(listener);
}

void DailyRewardCalendar::removeClickListener(const void* owner) {
    // Another owner has registered since, so its listener must stay.
    if (owner != listenerOwner_) return;
    listenerOwner_ = nullptr;
    listener_ = nullptr;
}

const SpriteRef& DailyRewardCalendar::picture(int dayNumber) const {
    static const SpriteRef none;
    if (dayNumber < 1 || dayNumber > dayCount) return none;
    return pictures_[static_cast<size_t>(dayNumber - 1)];
}

std::int64_t DailyRewardCalendar::today() const { return localDay(clock_->now()); }

DailyRewardCalendar::State DailyRewardCalendar::state() const {
    if (!lastClaimDay_) return State::Ready;
    const std::int64_t day = today();
    if (day < *lastClaimDay_) return State::ClockBehind;
    return day == *lastClaimDay_ ? State::ClaimedToday : State::Ready;
}

// The count modulo 7, so 9 claims show 2 days. After 7 claims it gives 7 while the next reward is
// not yet due, and 0 once the state is Ready.
int DailyRewardCalendar::claimedThisWeek() const {
    // The seventh day stays ticked until the next week's first day can be claimed.
    const bool weekJustDone = claims_ > 0 && claims_ % dayCount == 0 && state() != State::Ready;
    return weekJustDone ? dayCount : static_cast<int>(claims_ % dayCount);
}

bool DailyRewardCalendar::claim() {
    if (state() != State::Ready) return false;
    // Checked before anything changes, so the reward still waits for a later try.
    if (!listener_) {
        log_->warning("daily reward not claimed: nothing listens for it");
        return false;
    }
    // Read before the count goes up, since it is derived from it: with 7 claims made this is day
    // 1, paying rewards[0], which is 1.
    const int day = dayToClaim();
    ++claims_;
    lastClaimDay_ = today();
    // Recorded before the listener runs, so a second claim made from inside it on the same day is
    // refused.
    save();
    listener_(day, rewards[static_cast<size_t>(day - 1)], picture(day));
    return true;
}

void DailyRewardCalendar::callListener(int dayNumber, int rewardValue) const {
    if (listener_) listener_(dayNumber, rewardValue, picture(dayNumber));
}

void DailyRewardCalendar::save() {
    writeServiceTable(*store_, "daily reward", [&] {
        Statement upsert = store_->database().prepare(
            "INSERT INTO daily_reward (id, claims, last_claim_day) VALUES (1, ?1, ?2)"
            " ON CONFLICT (id) DO UPDATE SET claims = excluded.claims, last_claim_day = excluded.last_claim_day");
        // claim() sets the last day before it saves, so the optional is filled here.
        upsert.bindInteger(1, claims_).bindInteger(2, *lastClaimDay_);
        upsert.run();
    });
}

void DailyRewardCalendar::forgetOpenedDay() {
    // Both the member and the row have to go, or the next start would read the old day back.
    lastOpenedDay_.reset();
    writeServiceTable(*store_, "daily reward", [&] { store_->database().execute("DELETE FROM daily_reward_opened"); });
}

void DailyRewardCalendar::saveOpenedDay() {
    writeServiceTable(*store_, "daily reward", [&] {
        Statement upsert = store_->database().prepare(
            "INSERT INTO daily_reward_opened (id, day) VALUES (1, ?1) ON CONFLICT (id) DO UPDATE SET day = excluded.day");
        upsert.bindInteger(1, *lastOpenedDay_);
        upsert.run();
    });
}

}  // namespace skyhop
