#pragma once

#include "platform/core/Component.h"

#include <string>

namespace skyhop {

class GameObject;
class TextLabel;

// The level select's note of a level that could not be started: its course file was changed on
// disk and no longer reads. It shows the course's own error over the card, so that PLAY never
// silently does nothing, and hides while every level has started.
class CourseErrorNote : public ComponentOf<CourseErrorNote> {
public:
    GameObject* panel = nullptr;  // shown with the note
    TextLabel* text = nullptr;

    void onStart() override;
    void onUpdate() override;

    // The error broken into lines of at most this many characters, long words too.
    static constexpr size_t lineLength = 40;
    static std::string wrapped(const std::string& error);

private:
    std::string shown_;
};

}  // namespace skyhop
