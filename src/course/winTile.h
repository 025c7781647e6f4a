#pragma once

#include "course/StarEffectSource.h"
#include "platform/core/Component.h"
#include "platform/render/Material.h"

namespace skyhop {

class MeshRenderer;
class RatePrompt;

// The last tile of a level: it turns green under the ball, asks for a rating, and credits the
// level's full length to the run the first time it is reached. The ball stops itself.
class winTile : public ComponentOf<winTile> {
public:
    StarEffectSource starFX;
    bool count = true;
    MeshRenderer* mrender = nullptr;
    Material green;
    RatePrompt* ratePrompt = nullptr;

    void onStart() override;
    void onContact(const Contact& contact) override;
};

}  // namespace skyhop
