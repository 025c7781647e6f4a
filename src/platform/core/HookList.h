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
    bool empty() const { return items_.empty(); }
    void clear();

    // Calls fn on each component in scene order; keep(component) false after the call drops it.
    void forEach(const std::function<void(Component&)>& fn,
                 const std::function<bool(const Component&)>& keep = nullptr);

private:
    static bool comesBefore(const Component* a, const Component* b);
    std::vector<Component*>::iterator firstAfter(const Component& component);

    std::vector<Component*> items_;
    std::uint64_t changes_ = 0;
};

}  // namespace skyhop
