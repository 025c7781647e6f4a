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
    // they are half the list and no walk is under way. While a walk is under way entries move
    // only as others join behind the place walked, which then moves along with its entry.
    struct Entry {
        Key key;
        Component* component = nullptr;
    };
    // Places the walks under way have reached, innermost last.
    class Walk {
    public:
        explicit Walk(HookList& list) : list_(list) { list_.walked_.push_back(&place); }
        ~Walk() { list_.walked_.pop_back(); }
        Walk(const Walk&) = delete;
        Walk& operator=(const Walk&) = delete;
        size_t place = 0;

    private:
        HookList& list_;
    };

    static Key keyOf(const Component& component);
    std::vector<Entry>::iterator find(Key key);
    std::vector<Entry>::const_iterator find(Key key) const;
    void insert(std::vector<Entry>::iterator at, Entry entry);
    void sweepHoles();

    std::vector<Entry> entries_;
    size_t holes_ = 0;
    std::vector<size_t*> walked_;
};

template <class Fn, class Keep>
void HookList::forEach(Fn&& fn, Keep&& keep) {
    {
        Walk walk(*this);
        for (size_t& i = walk.place; i < entries_.size(); ++i) {
            Component* component = entries_[i].component;
            if (!component) continue;
            fn(*component);
            if (!keep(*component) && i < entries_.size() && entries_[i].component == component) {
                entries_[i].component = nullptr;
                ++holes_;
            }
        }
    }
    if (walked_.empty() && holes_ > 0) sweepHoles();
}

}  // namespace skyhop
