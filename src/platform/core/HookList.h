#pragma once

#include <cstdint>
#include <functional>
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
    void forEach(const std::function<void(Component&)>& fn,
                 const std::function<bool(const Component&)>& keep = nullptr);

private:
    struct Key {
        long object = 0;
        int component = 0;
        auto operator<=>(const Key&) const = default;
    };
    // A component that left leaves a hole under its key, so that leaving costs no move of the
    // rest; holes are swept out once they are half the list and no walk is under way.
    struct Entry {
        Key key;
        Component* component = nullptr;
    };

    static Key keyOf(const Component& component);
    std::vector<Entry>::iterator find(Key key);
    std::vector<Entry>::const_iterator find(Key key) const;
    void sweepHoles();

    std::vector<Entry> entries_;
    size_t holes_ = 0;
    int walks_ = 0;
    // Counts insertions and sweeps, which move entries under a walk.
    std::uint64_t moves_ = 0;
};

}  // namespace skyhop
