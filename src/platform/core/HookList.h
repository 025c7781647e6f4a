#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace skyhop {

class Component;

// Components in scene order (their object's place in the scene, then their own place on it), for
// one phase of the frame. Components may join and leave while the list is being walked: those
// that join ahead of the one being called are reached in the same walk, those behind it are not.
class HookList {
public:
    // Joining twice, or leaving a list one is not in, changes nothing.
    void join(Component& component);
    void leave(Component& component);
    bool contains(const Component& component) const;
    bool empty() const { return entries_.size() == holes_; }
    void clear();

    // Calls fn on each component in scene order; keep(component) false after the call drops it.
    // A template, as it runs for every component in every phase of every frame.
    template <class Fn, class Keep>
    void forEach(Fn&& fn, Keep&& keep);
    template <class Fn>
    void forEach(Fn&& fn) {
        forEach(fn, [](const Component&) { return true; });
    }
    // Calls fn on each component in scene order; fn may not make components join or leave.
    template <class Fn>
    void visit(Fn&& fn) const {
        for (const Entry& entry : entries_)
            if (entry.component) fn(static_cast<const Component&>(*entry.component));
    }

private:
    struct Key {
        long object = 0;
        int component = 0;
        auto operator<=>(const Key&) const = default;
    };
    // A component that left leaves a hole under its key, so that leaving costs no move of the
    // rest; holes are swept out at the end of a walk, which costs as much as the sweep, or once
    // they are half the list and no walk is under way.
    struct Entry {
        Key key;
        Component* component = nullptr;
    };

    static Key keyOf(const Component& component);
    std::vector<Entry>::iterator find(Key key);
    std::vector<Entry>::const_iterator find(Key key) const;
    void sweepHoles();
    // After a call that moved the entries: the place of the first entry past key.
    size_t placeAfter(Key key) const;

    std::vector<Entry> entries_;
    size_t holes_ = 0;
    int walks_ = 0;
    // Counts insertions and sweeps, which move entries under a walk.
    std::uint64_t moves_ = 0;
};

template <class Fn, class Keep>
void HookList::forEach(Fn&& fn, Keep&& keep) {
    ++walks_;
    size_t i = 0;
    while (i < entries_.size()) {
        Component* component = entries_[i].component;
        if (!component) {
            ++i;
            continue;
        }
        const Key key = entries_[i].key;
        const std::uint64_t movesBefore = moves_;
        fn(*component);
        if (!keep(*component) && contains(*component)) leave(*component);
        // Entries moved under the call: go on after the key of the one just called.
        i = moves_ == movesBefore ? i + 1 : placeAfter(key);
    }
    --walks_;
    if (walks_ == 0 && holes_ > 0) sweepHoles();
}

}  // namespace skyhop
