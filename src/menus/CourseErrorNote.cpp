/*
 * Polls the scene manager's load failure and rebuilds the note only when the message differs from
 * the last one; an empty message hides the panel.
 */
#include "menus/CourseErrorNote.h"

#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/engine/Engine.h"
#include "platform/ui/TextLabel.h"

namespace skyhop {

void CourseErrorNote::onStart() { panel->setActive(false); }

void CourseErrorNote::onUpdate() {
    const std::string& failure = engine().scenes().loadFailure();
    if (failure == shown_) return;
    shown_ = failure;
    text->text = "This level cannot be played:\n" + wrapped(failure);
    panel->setActive(!failure.empty());
}

// Fills lines greedily; column counts the characters already on the current line.
std::string CourseErrorNote::wrapped(const std::string& error) {
    std::string lines;
    size_t column = 0;
    for (size_t start = 0; start < error.size();) {
        // For the last word find gives npos, which min turns into the text's end.
        const size_t end = std::min(error.find(' ', start), error.size());
        std::string word = error.substr(start, end - start);
        start = end + 1;
        if (column > 0 && column + 1 + word.size() > lineLength) {
            lines += '\n';
            column = 0;
        } else if (column > 0) {
            lines += ' ';
            ++column;
        }
        // Cuts overlong words: 95 characters give two lines of 40 and leave 15.
        for (; word.size() > lineLength - column; word.erase(0, lineLength - column), column = 0)
            lines += word.substr(0, lineLength - column) + '\n';
        lines += word;
        column += word.size();
    }
    return lines;
}

}  // namespace skyhop
