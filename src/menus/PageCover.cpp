/*
 * Gathers the renderers of covered objects ahead of time, then hides or shows them all together.
 * Each late update compares whether a page is active with the state remembered in covering_, and
 * the renderers are touched only when the two differ. The lists hold plain pointers, so the
 * covered renderers must live as long as this component uses them.
 */
#include "menus/PageCover.h"

#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"

#include <algorithm>

namespace skyhop {

// Walks the tree once, so a child or renderer added under the object later is not covered unless
// cover() is called again.
void PageCover::cover(GameObject& object) {
    for (SpriteRenderer* sprite : object.getComponents<SpriteRenderer>()) sprites_.push_back(sprite);
    for (MeshRenderer* mesh : object.getComponents<MeshRenderer>()) meshes_.push_back(mesh);
    for (Transform* child : object.transform().children()) cover(child->gameObject());
}

void PageCover::onLateUpdate() {
    const bool covering = pageShown();
    if (covering == covering_) return;
    covering_ = covering;
    showCovered(!covering);
}

void PageCover::showCovered(bool visible) {
    for (SpriteRenderer* sprite : sprites_) sprite->visible = visible;
    for (MeshRenderer* mesh : meshes_) mesh->visible = visible;
}

bool PageCover::pageShown() const {
    return std::any_of(pages.begin(), pages.end(), [](const GameObject* page) { return page->activeInHierarchy(); });
}

}  // namespace skyhop
