/*
 * Keeps components in a vector sorted by scene-order key, so that lookups are binary searches.
 * Changes keep holes_ equal to the number of null entries, and insertions keep each place in
 * walked_ on its entry. Keys are computed afresh from the component, so its order must not change
 * while it is listed.
 */
#include "platform/core/HookList.h"

#include "platform/core/GameObject.h"

#include <algorithm>
#include <limits>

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
        return;
    }
    const auto at = find(key);
    if (at != entries_.end() && at->key == key) {
        // Only filling a hole lowers the count; joining again while present leaves it alone.
        if (!at->component) --holes_;
        at->component = &component;
        return;
    }
    insert(at, Entry{key, &component});
}

void HookList::insert(std::vector<Entry>::iterator at, Entry entry) {
    const size_t place = static_cast<size_t>(at - entries_.begin());
    entries_.insert(at, entry);
    // With a walk at place 3, an insertion at 3 or before pushes the current entry to 4, and the
    // place follows. An insertion at 4 is still ahead and will be reached.
    for (size_t* walked : walked_)
        if (place <= *walked) ++*walked;
}

void HookList::leave(Component& component) {
    const Key key = keyOf(component);
    const auto at = find(key);
    if (at == entries_.end() || at->key != key || at->component != &component) return;
    at->component = nullptr;
    ++holes_;
    // A sweep shifts entries, so it waits while a walk is under way. Three holes among five
    // entries trigger it; two among four do not.
    if (walked_.empty() && holes_ * 2 > entries_.size()) sweepHoles();
}

bool HookList::contains(const Component& component) const {
    const Key key = keyOf(component);
    const auto at = find(key);
    return at != entries_.end() && at->key == key && at->component == &component;
}

// The walk's loop still adds one to its place after the callback returns. Half the largest size_t
// lies past the end and leaves room for that without wrapping round to 0.
void HookList::clear() {
    entries_.clear();
    holes_ = 0;
    // A walk under way ends here.
    for (size_t* walked : walked_) *walked = std::numeric_limits<size_t>::max() / 2;
}

void HookList::sweepHoles() {
    std::erase_if(entries_, [](const Entry& entry) { return entry.component == nullptr; });
    holes_ = 0;
}

}  // namespace skyhop
