/*
 * Uploads sprites as mipmapped textures and shares them by content. get paints and looks up the
 * sprite, uploads on a miss and refreshes the entry's weak reference, through which prune later
 * finds entries no sprite holds any more. The GL calls need a current context, the constructor's
 * included.
 */
#include "platform/render/TextureCache.h"

#include <vector>

namespace skyhop {

TextureCache::TextureCache() : white_(upload(*Sprite::solid("white", glm::vec4(1.0f)), Wrap::Clamp)) {}

GLuint TextureCache::get(const SpriteRef& sprite, Wrap wrap) {
    if (sprite) sprite->paintWith(lettering_);
    // Also keeps sizes of zero or less away from upload.
    if (!sprite || sprite->width() <= 0 || sprite->height() <= 0) return white_.id();
    auto found = entries_.find(sprite->content());
    if (found == entries_.end()) {
        found = entries_.emplace(sprite->content(), Entry{sprite, upload(*sprite, wrap)}).first;
        ++uploads_;
    }
    // The sprite drawn last keeps the texture from being pruned.
    found->second.sprite = sprite;
    return found->second.texture.id();
}

void TextureCache::prune() {
    std::erase_if(entries_, [](const auto& entry) { return entry.second.sprite.expired(); });
}

GlName TextureCache::upload(const Sprite& sprite, Wrap wrap) {
    std::vector<std::uint8_t> premultiplied(sprite.pixels());
    // Pads short pixel data with opaque white, so glTexImage2D does not read past the buffer.
    premultiplied.resize(static_cast<size_t>(sprite.width() * sprite.height() * 4), 255);
    // Premultiplied colour keeps transparent texels from bleeding in when filtered. Adding 127
    // rounds to nearest: 201 at alpha 128 gives 25855 / 255 = 101.
    for (size_t i = 0; i < premultiplied.size(); i += 4)
        for (size_t c = 0; c < 3; ++c)
            premultiplied[i + c] = static_cast<std::uint8_t>((premultiplied[i + c] * premultiplied[i + 3] + 127) / 255);
    GlName texture = GlName::texture();
    glBindTexture(GL_TEXTURE_2D, texture.id());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, sprite.width(), sprite.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 premultiplied.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    const GLint mode = wrap == Wrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, mode);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, mode);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    return texture;
}

}  // namespace skyhop
