#include "platform/core/HookList.h"

#include "platform/core/GameObject.h"

#include <algorithm>

namespace skyhop {

namespace {

template <class Entries, class Key>
auto lowerBound(Entries& entries, Key key) {
    return std::lower_bound(entries.begin(), entries.end(), key,
                            [](const auto& entry, Key wanted) { return entry.key < wanted; });
}

}  // namespace

HookList::Key HookList::keyOf(const Component& component) {
    return {component.owner_->sceneOrder_, component.order_};
}

std::vector<HookList::Entry>::iterator HookList::find(Key key) { return lowerBound(entries_, key); }
std::vector<HookList::Entry>::const_iterator HookList::find(Key key) const { return lowerBound(entries_, key); }

void HookList::join(Component& component) {
    const Key key = keyOf(component);
    // Most join in scene order, as a scene is built.
    if (entries_.empty() || entries_.back().key < key) {
        entries_.push_back(Entry{key, &component});
        ++moves_;
        return;
    }
    const auto at = find(key);
    if (at != entries_.end() && at->key == key) {
        if (!at->component) --holes_;
        at->component = &component;
        return;
    }
    entries_.insert(at, Entry{key, &component});
    ++moves_;
}

void HookList::leave(Component& component) {
    const Key key = keyOf(component);
    const auto at = find(key);
    if (at == entries_.end() || at->key != key || at->component != &component) return;
    at->component = nullptr;
    ++holes_;
    if (walks_ == 0 && holes_ * 2 > entries_.size()) sweepHoles();
}

bool HookList::contains(const Component& component) const {
    const Key key = keyOf(component);
    const auto at = find(key);
    return at != entries_.end() && at->key == key && at->component == &component;
}

void HookList::clear() {
    entries_.clear();
    holes_ = 0;
    ++moves_;
}

void HookList::sweepHoles() {
    std::erase_if(entries_, [](const Entry& entry) { return entry.component == nullptr; });
    holes_ = 0;
    ++moves_;
}

size_t HookList::placeAfter(Key key) const {
    return static_cast<size_t>(std::upper_bound(entries_.begin(), entries_.end(), key,
                                                [](Key wanted, const Entry& entry) { return wanted < entry.key; }) -
                               entries_.begin());
}

}  // namespace skyhop
