#pragma once

#include "platform/render/FontLettering.h"
#include "platform/render/GlObjects.h"
#include "platform/ui/Sprite.h"

#include <string>
#include <unordered_map>

namespace skyhop {

// GPU copies of sprites by what they depict: the first sprite of a content drawn is uploaded,
// and every sprite of the same content later shares its texture, whichever scene made it. A
// texture is kept while a sprite of its content drawn lately lives. Pixels are premultiplied by
// alpha on the way up; the first sprite of a content decides how its texture wraps. Pictures of
// text are painted here, as they are first drawn.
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
    // How many pictures have been sent to the GPU, the plain white one not counted.
    int uploads() const { return uploads_; }

private:
    struct Entry {
        std::weak_ptr<const Sprite> sprite;
        GlName texture;
    };

    static GlName upload(const Sprite& sprite, Wrap wrap);

    FontLettering lettering_;
    std::unordered_map<std::string, Entry> entries_;
    GlName white_;
    int uploads_ = 0;
};

}  // namespace skyhop
