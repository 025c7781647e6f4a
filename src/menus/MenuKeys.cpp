/*
 * On each frame it pairs four keys with their handlers and calls each bound one whose key went
 * down; an empty handler is skipped.
 */
#include "menus/MenuKeys.h"

#include "platform/input/Input.h"

namespace skyhop {

void MenuKeys::onUpdate() {
    const std::pair<Key, const std::function<void()>*> bindings[] = {
        {Key::Left, &left}, {Key::Right, &right}, {Key::Enter, &enter}, {Key::Escape, &escape}};
    for (const auto& [key, handler] : bindings)
        if (*handler && input().keyDown(key)) (*handler)();
}

}  // namespace skyhop
