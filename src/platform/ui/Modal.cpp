/*
 * Keeps popups in load order. Each adds itself on load and takes itself out on destruction,
 * because the stack holds bare pointers.
 */
#include "platform/ui/Modal.h"

#include "platform/core/Services.h"
#include "platform/input/Input.h"

#include <algorithm>

namespace skyhop {

void Modal::onLoad() { services().get<ModalStack>().add(*this); }

void Modal::onDestroy() { services().get<ModalStack>().remove(*this); }

void Modal::takeKeys(const Input& input) const {
    if (enter && input.keyDown(Key::Enter)) enter();
    if (escape && input.keyDown(Key::Escape)) escape();
}

// Searches from the back and passes over inactive popups, which stay listed.
const Modal* ModalStack::top() const {
    const auto open = std::find_if(modals_.rbegin(), modals_.rend(), [](const Modal* modal) { return modal->isActive(); });
    return open == modals_.rend() ? nullptr : *open;
}

}  // namespace skyhop
