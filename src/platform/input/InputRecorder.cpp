/*
 * Turns a session's frames into scenario text, one command a line. Start commands and later
 * commands gather in two lists, which text() joins behind the seed and screen lines. Frames
 * without a command are only counted, and the count becomes one `frames` line before the next
 * command is added, so the lines keep the order in which things happened. The first recorded frame
 * becomes `load`, and end() belongs after the last one.
 */
#include "platform/input/InputRecorder.h"

#include "platform/core/AtomicFile.h"

#include <cstdio>
#include <stdexcept>

namespace skyhop {

namespace {

// Enough digits that the number read back is the same float.
std::string number(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(value));
    return buffer;
}

std::string word(const std::string& text) {
    if (text.find_first_of("\"\n") != std::string::npos)
        throw std::invalid_argument("a scenario word cannot hold a quote or a line break: " + text);
    // Quotes keep an empty text, or one with a space, tab or #, together as one word: best score
    // becomes "best score".
    const bool plain = !text.empty() && text.find_first_of(" \t#") == std::string::npos;
    return plain ? text : "\"" + text + "\"";
}

const char* keyName(Key key) {
    switch (key) {
        case Key::Left: return "left";
        case Key::Right: return "right";
        case Key::Enter: return "enter";
        case Key::Escape: return "escape";
        case Key::Pause: return "pause";
    }
    return "";
}

const char* phaseName(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began: return "began";
        case TouchPhase::Moved: return "moved";
        case TouchPhase::Stationary: return "stationary";
        case TouchPhase::Ended: return "ended";
    }
    return "";
}

std::string touchItem(const Touch& touch) {
    // Touch 0 goes without its id: at (10, 20) it begins as `touch began 10 20`, touch 2 as `touch
    // 2 began 10 20`.
    const std::string id = touch.id == 0 ? "" : std::to_string(touch.id) + " ";
    return "touch " + id + phaseName(touch.phase) + " " + number(touch.position.x) + " " + number(touch.position.y);
}

}  // namespace

void InputRecorder::setStartPreference(const std::string& key, float value) {
    startLines_.push_back("pref float " + word(key) + " " + number(value));
}

void InputRecorder::setStartPreference(const std::string& key, int value) {
    startLines_.push_back("pref int " + word(key) + " " + std::to_string(value));
}

void InputRecorder::resize(int screenWidth, int screenHeight) {
    // The frames counted so far ran at the old size, so they must come before the new one.
    flushIdleFrames();
    lines_.push_back("screen " + std::to_string(screenWidth) + " " + std::to_string(screenHeight));
}

void InputRecorder::pause() {
    flushIdleFrames();
    lines_.push_back("pause");
}

void InputRecorder::resume() {
    flushIdleFrames();
    lines_.push_back("resume");
}

void InputRecorder::record(const FrameInput& frame, float frameSeconds) {
    // Comes before `load`, so that the first frame has its frame time too.
    setFrameTime(frameSeconds);
    if (!loaded_) {
        // The scene is built before this frame; nothing in the frame had a scene to reach.
        lines_.push_back("load " + std::to_string(start_.firstScene));
        loaded_ = true;
        return;
    }
    if (const auto command = frameCommand(frame)) {
        flushIdleFrames();
        lines_.push_back(*command);
    } else {
        ++idleFrames_;
    }
}

std::optional<std::string> InputRecorder::frameCommand(const FrameInput& frame) {
    std::vector<std::string> items;
    for (const Key key : frame.keysDown) items.push_back(std::string("key ") + keyName(key));
    for (const Touch& touch : frame.touches) items.push_back(touchItem(touch));
    if (frame.pointerPressed) items.push_back("pointer " + number(frame.pointer.x) + " " + number(frame.pointer.y));
    if (items.empty()) return std::nullopt;
    // One item is one of the plain input commands; several share one frame under `input`.
    const bool plain = items.size() == 1 && (frame.touches.empty() || frame.touches.front().id == 0);
    // A lone touch with another id still goes under `input`, the form that carries an id: `input
    // touch 2 began 10 20`.
    if (plain) return items.front();
    std::string command = "input";
    for (const std::string& item : items) command += " " + item;
    return command;
}

void InputRecorder::setFrameTime(float frameSeconds) {
    // The field starts empty, so the first frame always writes its `dt`; later ones do only when
    // the time changes.
    if (frameSeconds_ == frameSeconds) return;
    // Waiting frames ran with the old time: three idle frames at 0.5 and then one at 0.25 give `dt
    // 0.5`, `frames 3`, `dt 0.25`.
    flushIdleFrames();
    lines_.push_back("dt " + number(frameSeconds));
    frameSeconds_ = frameSeconds;
}

void InputRecorder::flushIdleFrames() {
    if (idleFrames_ == 0) return;
    lines_.push_back("frames " + std::to_string(idleFrames_));
    idleFrames_ = 0;
}

void InputRecorder::end(int lastScene) {
    // The scene is to be checked after the trailing idle frames, not before them.
    flushIdleFrames();
    lines_.push_back("expect scene " + std::to_string(lastScene));
}

std::string InputRecorder::text() const {
    std::string text = "# a session played in a window; `skyhop scenario` plays it again headless\n";
    text += "seed " + std::to_string(start_.seed) + "\n";
    text += "screen " + std::to_string(start_.screenWidth) + " " + std::to_string(start_.screenHeight) + "\n";
    for (const std::string& line : startLines_) text += line + "\n";
    for (const std::string& line : lines_) text += line + "\n";
    // Idle frames still waiting are written but stay counted, so text() can be called mid-session
    // without changing what is recorded later.
    if (idleFrames_ > 0) text += "frames " + std::to_string(idleFrames_) + "\n";
    return text;
}

void InputRecorder::write(const std::filesystem::path& file) const { AtomicFile::write(file, text()); }

}  // namespace skyhop
