#pragma once

#include "platform/core/Component.h"

#include <functional>
#include <vector>

namespace skyhop {

class Input;

// Marks a popup or an overlay: while its object is active, the screen is its alone. No component
// of the scene sees the keys, touches or presses of the frame; only the controls on the popup take
// presses, and the keys run the popup's own handlers.
class Modal : public ComponentOf<Modal> {
public:
    std::function<void()> enter;
    std::function<void()> escape;

    void onLoad() override;
    void onDestroy() override;

    // Runs the handlers of the keys that went down this frame.
    void takeKeys(const Input& input) const;
};

// The popups the objects of the running scenes hold, in the order they were loaded.
class ModalStack {
public:
    void add(const Modal& modal) { modals_.push_back(&modal); }
    void remove(const Modal& modal) { std::erase(modals_, &modal); }
    // The popup open on top, the one loaded last: null when none is open.
    const Modal* top() const;

private:
    std::vector<const Modal*> modals_;
};

}  // namespace skyhop
