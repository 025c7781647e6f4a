#include "platform/core/HookList.h"

#include "platform/core/GameObject.h"

#include <algorithm>

namespace skyhop {

bool HookList::comesBefore(const Component* a, const Component* b) {
    const long objectA = a->owner_->sceneOrder_;
    const long objectB = b->owner_->sceneOrder_;
    return objectA != objectB ? objectA < objectB : a->order_ < b->order_;
}

void HookList::join(Component& component) {
    const auto at = std::lower_bound(items_.begin(), items_.end(), &component, comesBefore);
    if (at != items_.end() && *at == &component) return;
    items_.insert(at, &component);
    ++changes_;
}

void HookList::leave(Component& component) {
    const auto at = std::lower_bound(items_.begin(), items_.end(), &component, comesBefore);
    if (at == items_.end() || *at != &component) return;
    items_.erase(at);
    ++changes_;
}

bool HookList::contains(const Component& component) const {
    const auto at = std::lower_bound(items_.begin(), items_.end(), &component, comesBefore);
    return at != items_.end() && *at == &component;
}

void HookList::clear() {
    items_.clear();
    ++changes_;
}

std::vector<Component*>::iterator HookList::firstAfter(const Component& component) {
    return std::upper_bound(items_.begin(), items_.end(), &component, comesBefore);
}

void HookList::forEach(const std::function<void(Component&)>& fn,
                       const std::function<bool(const Component&)>& keep) {
    size_t i = 0;
    while (i < items_.size()) {
        Component& component = *items_[i];
        const std::uint64_t changesBefore = changes_;
        fn(component);
        if (keep && !keep(component)) leave(component);
        // The call may have changed the list: go on from where the component stands (or stood).
        i = changes_ == changesBefore ? i + 1 : static_cast<size_t>(firstAfter(component) - items_.begin());
    }
}

}  // namespace skyhop
