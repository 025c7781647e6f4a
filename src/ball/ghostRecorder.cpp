#include "ball/ghostRecorder.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "state/GhostRuns.h"
#include "state/PreferenceKeys.h"
#include "state/Static.h"
#include "state/Tags.h"

namespace skyhop {

void ghostRecorder::onStart() {
    ball_ = scene().findWithTag(tags::player);
    run_.level = level;
    run_.course = course;
    run_.version = std::string(GhostRuns::buildVersion());
    const Screen& screen = engine().screen();
    input_.emplace(InputRecorder::Start{1, screen.width, screen.height, level});
    // What the run depends on besides its input: the ball played, and the hearts a continue costs.
    input_->setStartPreference(std::string(keys::playerInt.name), read(prefs(), keys::playerInt));
    input_->setStartPreference(std::string(keys::playerRedHearts.name), read(prefs(), keys::playerRedHearts));
}

void ghostRecorder::onLateUpdate() {
    if (booked_ || !ball_ || run_.track.size() >= maxFrames) return;
    recordInput();
    recordFrame();
}

void ghostRecorder::recordInput() {
    if (engine().focusLost() != focusLost_) {
        focusLost_ = !focusLost_;
        focusLost_ ? input_->pause() : input_->resume();
    }
    input_->record(engine().wholeInput(), time().unscaledDeltaTime());
    recordedFrame_ = time().frameCount();
}

void ghostRecorder::recordFrame() {
    time_ += time().deltaTime();
    const GhostFrame frame{time_, ball_->transform().position(), Static::currentSteps};
    // A frame of a paused game that changed nothing shows what the frame before it showed.
    if (!run_.track.empty() && run_.track.back() == frame) return;
    run_.track.push_back(frame);
}

void ghostRecorder::runBooked(bool won) {
    if (std::exchange(booked_, true) || !input_ || run_.track.size() >= maxFrames) return;
    // The frame that booked the run is part of it, whether the booking came before this frame's
    // recording (a routine, an update) or after it (a press in the GUI pass).
    if (recordedFrame_ != time().frameCount()) recordInput();
    run_.steps = Static::currentSteps;
    run_.gems = Static::currentGems;
    run_.won = won;
    run_.input = input_->text();
    GhostRuns(prefs(), log()).offer(run_);
}

}  // namespace skyhop
