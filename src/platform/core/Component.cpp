/*
 * Runs a component's routines and answers whether the component may be called or drawn. A started
 * routine runs at once to its first wait, then sits in routines_ until resumeDueRoutines finds its
 * time or frame reached. Two earliest-due bounds let a frame with nothing due return without
 * walking that list. Stopping only marks a routine; pruneRoutines erases the marked ones once no
 * resume is under way. Whatever goes through owner_, the clock included, needs the component to be
 * attached first.
 */
#include "platform/core/Component.h"

#include "platform/core/Services.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

#include <algorithm>

namespace skyhop {

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }
Scene& Component::scene() const { return owner_->scene(); }
Services& Component::services() const { return owner_->scene().services(); }
Time& Component::time() const { return services().time(); }
Log& Component::log() const { return services().log(); }
Random& Component::random() const { return services().random(); }

// The flag's owner_ is the component, and that component's owner_ is its object. A component not
// yet attached just stores the value, as there is no scene to tell. The value is stored before
// refresh, so the scene can read the new state.
Component::EnabledFlag& Component::EnabledFlag::operator=(bool on) {
    if (on == on_) return *this;
    on_ = on;
    if (owner_->owner_) owner_->scene().refresh(*owner_);
    return *this;
}

bool Component::isActive() const { return enabled && owner_ && owner_->activeInHierarchy(); }

bool Component::eligible() const {
    return loaded_ && enabled && owner_ && !owner_->destroyQueued() && owner_->activeInHierarchy();
}

bool Component::drawn() const {
    return enabled && owner_ && !owner_->destroyQueued() && owner_->activeInHierarchy();
}

void Component::startRoutine(std::string name, Routine routine) {
    // On an unattached or inactive component the routine is dropped without running at all.
    if (!owner_ || !owner_->activeInHierarchy()) return;
    auto pending = std::make_unique<PendingRoutine>();
    pending->name = std::move(name);
    pending->routine = std::move(routine);
    // While this count is raised, a stop made from the routine's own code only marks entries and
    // erases none.
    ++resuming_;
    const RoutineWait wait = pending->routine.resume();
    --resuming_;
    if (pending->routine.done()) return;
    schedule(*pending, wait);
    // A merged routine has already run up to its first wait; only the rest of it is dropped. If
    // two routines named "blink" start in frame 10 and each waits for a frame, both are due in
    // frame 11 and the second is discarded here.
    if (mergesWithPending(*pending)) return;
    routines_.push_back(std::move(pending));
    scene().routineStarted(*this);
}

void Component::stopRoutine(std::string_view name) {
    // An empty name matches the routines that were started without one.
    for (auto& pending : routines_)
        if (pending->name == name) pending->stopped = true;
    pruneRoutines();
}

void Component::stopAllRoutines() {
    for (auto& pending : routines_) pending->stopped = true;
    pruneRoutines();
}

int Component::pendingRoutines() const {
    return static_cast<int>(std::count_if(routines_.begin(), routines_.end(),
                                          [](const auto& pending) { return !pending->stopped; }));
}

void Component::schedule(PendingRoutine& pending, RoutineWait wait) {
    const Time& clock = time();
    pending.wait = wait;
    // Both moments are set whatever the kind of wait, and isDue reads the one that fits. A wait of
    // 0.5 seconds begun at time 2.0 is due at 2.5.
    pending.dueTime = clock.preciseTime() + wait.seconds;
    pending.dueFrame = clock.frameCount() + 1;
    noteFirstDue(pending);
}

// This only lowers the bounds. A routine merged or stopped later may leave a bound too early,
// which costs one needless walk but never misses a due routine.
void Component::noteFirstDue(const PendingRoutine& pending) {
    if (pending.wait.kind == RoutineWait::Kind::Frame)
        firstDueFrame_ = std::min(firstDueFrame_, pending.dueFrame);
    else
        firstDueTime_ = std::min(firstDueTime_, pending.dueTime);
}

bool Component::anyDue() const {
    const Time& clock = time();
    return clock.frameCount() >= firstDueFrame_ || clock.preciseTime() >= firstDueTime_;
}

bool Component::isDue(const PendingRoutine& pending) const {
    const Time& clock = time();
    if (pending.wait.kind == RoutineWait::Kind::Frame) return clock.frameCount() >= pending.dueFrame;
    return clock.preciseTime() >= pending.dueTime;
}

bool Component::mergesWithPending(const PendingRoutine& fresh) const {
    if (fresh.name.empty()) return false;
    return std::any_of(routines_.begin(), routines_.end(), [&](const auto& pending) {
        if (pending->stopped || pending->name != fresh.name || pending->wait.kind != fresh.wait.kind) return false;
        // Exact comparison of times works for starts at the same clock reading with equal waits,
        // as both sums are then identical.
        return fresh.wait.kind == RoutineWait::Kind::Frame ? pending->dueFrame == fresh.dueFrame
                                                           : pending->dueTime == fresh.dueTime;
    });
}

void Component::resumeDueRoutines() {
    if (!anyDue()) return;
    ++resuming_;
    // Routines started while these resume wait for a later frame.
    const size_t count = routines_.size();
    for (size_t i = 0; i < count; ++i) {
        // The reference is to the heap object, not the vector's slot, so it stays valid when a
        // resumed routine starts another and routines_ grows.
        PendingRoutine& pending = *routines_[i];
        if (pending.stopped || !isDue(pending)) continue;
        const RoutineWait wait = pending.routine.resume();
        if (pending.routine.done())
            pending.stopped = true;
        else
            schedule(pending, wait);
    }
    --resuming_;
    pruneRoutines();
    // The bounds cannot rise by themselves, so they are reset and rebuilt from the routines left,
    // including those started during the walk.
    firstDueTime_ = std::numeric_limits<double>::infinity();
    firstDueFrame_ = std::numeric_limits<long>::max();
    for (const auto& pending : routines_)
        if (!pending->stopped) noteFirstDue(*pending);
}

void Component::pruneRoutines() {
    // A routine is never destroyed while it runs; it is pruned once the resume returns.
    if (resuming_ > 0) return;
    std::erase_if(routines_, [](const auto& pending) { return pending->stopped; });
}

}  // namespace skyhop
