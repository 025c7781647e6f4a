#pragma once

#include "platform/render/GlObjects.h"
#include "platform/ui/Sprite.h"

#include <unordered_map>

namespace skyhop {

// GPU copies of sprites, made on first use and kept while the sprite lives; a sprite is taken
// as unchanging once drawn. Pixels are premultiplied by alpha on the way up.
class TextureCache {
public:
    enum class Wrap { Clamp, Repeat };

    TextureCache();

    // The texture of the sprite, or plain white for none.
    GLuint get(const SpriteRef& sprite, Wrap wrap = Wrap::Clamp);
    GLuint white() const { return white_.id(); }
    // Forgets textures whose sprites are gone.
    void prune();
    size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::weak_ptr<const Sprite> sprite;
        GlName texture;
    };

    static GlName upload(const Sprite& sprite, Wrap wrap);

    std::unordered_map<const Sprite*, Entry> entries_;
    GlName white_;
};

}  // namespace skyhop
