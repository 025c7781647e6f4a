#pragma once

#include "app/AutoPlayer.h"
#include "app/HeadlessGame.h"
#include "platform/physics/Camera.h"

namespace skyhop {

enum class RunEnd { Won, Lost, TimedOut };

// The bot plays the loaded level scene to its end page, giving up at the save-me panel, as
// `skyhop autoplay` does; at most the given number of frames.
inline RunEnd playLoaded(HeadlessGame& game, int maxFrames = 60 * 60 * 3) {
    AutoPlayer bot(game.engine());
    for (int frame = 0; frame < maxFrames; ++frame) {
        const Scene& scene = game.engine().scene();
        if (scene.find("youWin")) return RunEnd::Won;
        if (scene.find("soClose")) return RunEnd::Lost;
        const GameObject* quit = scene.find("saveMe") ? scene.find("quit") : nullptr;
        const Camera* camera = Camera::main(scene);
        if (quit && camera) {
            const glm::vec2 point(camera->worldToScreenPoint(quit->transform().position()));
            for (TouchPhase phase : {TouchPhase::Began, TouchPhase::Ended}) {
                FrameInput input;
                input.touches.push_back({0, phase, point});
                game.runFrame(std::move(input));
            }
        }
        game.runFrame(bot.nextFrame());
    }
    return RunEnd::TimedOut;
}

inline RunEnd playToEnd(HeadlessGame& game, const SceneRequest& request) {
    game.load(request);
    return playLoaded(game);
}

}  // namespace skyhop
