#pragma once

#include "platform/core/Component.h"

#include <vector>

namespace skyhop {

class MeshRenderer;
class SpriteRenderer;

// Keeps course objects that would show in the gaps between a run page's panels (the finish sign
// beside the win tile) out of sight while any run page (save-me, game over, win) shows, and
// brings them back when the run goes on. Only their drawing stops: they go on as before (the
// sign keeps spelling). It touches their drawing only when a page opens or closes, and it checks
// after every update, so a page that opens in a frame never shares that frame with what it covers.
class PageCover : public ComponentOf<PageCover> {
public:
    std::vector<const GameObject*> pages;

    // Hides the object and everything under it while a page shows.
    void cover(GameObject& object);
    void onLateUpdate() override;

private:
    bool pageShown() const;
    void showCovered(bool visible);

    bool covering_ = false;
    std::vector<SpriteRenderer*> sprites_;
    std::vector<MeshRenderer*> meshes_;
};

}  // namespace skyhop
