/*
 * Opens a TrueType file through SDL_ttf and turns lines of text into sizes or sprites. One handle
 * serves all pixel sizes, so measuring and drawing go through setSize first, and the size last
 * asked for stays in force for whoever uses the handle next. SDL and SDL_ttf failures checked here
 * are thrown as std::runtime_error.
 */
#include "platform/render/Font.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace skyhop {

namespace {

constexpr int openingSize = 32;
constexpr const char* dejaVuFolder = "/usr/share/fonts/truetype/dejavu/";

// SDL_ttf counts its initialisations; each font holds one.
void initialiseTtf() {
    if (TTF_Init() != 0) throw std::runtime_error(std::string("cannot start SDL_ttf: ") + TTF_GetError());
}

}  // namespace

std::filesystem::path Font::pathFor(FontStyle style) {
    // A variable that is set but empty counts as unset.
    if (const char* chosen = std::getenv("SKYHOP_FONT"); chosen && *chosen) return chosen;
    return std::filesystem::path(dejaVuFolder) / (style == FontStyle::Bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
}

Font::Font(const std::filesystem::path& path) {
    initialiseTtf();
    font_ = TTF_OpenFont(path.c_str(), openingSize);
    if (!font_) {
        // The destructor does not run when a constructor throws, so the initialisation taken above
        // is given back here.
        TTF_Quit();
        throw std::runtime_error("cannot open font " + path.string() + ": " + TTF_GetError() +
                                 " (set SKYHOP_FONT to a TrueType file)");
    }
    size_ = openingSize;
}

Font::~Font() {
    // The font has to be closed before TTF_Quit, since the last TTF_Quit shuts the library down.
    TTF_CloseFont(font_);
    TTF_Quit();
}

void Font::setSize(int pixelSize) {
    // A size change makes SDL_ttf drop its cached glyphs, so a repeated size returns early.
    if (pixelSize == size_) return;
    TTF_SetFontSize(font_, pixelSize);
    size_ = pixelSize;
}

glm::ivec2 Font::textSize(std::string_view text, int pixelSize) {
    setSize(pixelSize);
    glm::ivec2 size{0};
    if (TTF_SizeUTF8(font_, std::string(text).c_str(), &size.x, &size.y) != 0)
        throw std::runtime_error(std::string("cannot measure text: ") + TTF_GetError());
    return size;
}

std::shared_ptr<Sprite> Font::textSprite(std::string_view text, int pixelSize, glm::vec4 color) {
    setSize(pixelSize);
    // Values outside 0 to 1 are clamped, and adding 0.5 rounds to the nearest step: 0.5 becomes
    // 128.
    const auto channel = [](float value) { return static_cast<Uint8>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f); };
    const SDL_Color sdlColor{channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font_, std::string(text).c_str(), sdlColor);
    if (!rendered) throw std::runtime_error(std::string("cannot draw text: ") + TTF_GetError());
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!rgba) throw std::runtime_error(std::string("cannot convert text: ") + SDL_GetError());
    std::vector<std::uint8_t> pixels(static_cast<size_t>(rgba->w * rgba->h * 4));
    // SDL's rows run top down; a sprite's run bottom up.
    for (int row = 0; row < rgba->h; ++row) {
        // A surface row can be longer than its pixels, so each row is found by pitch.
        const auto* source = static_cast<const Uint8*>(rgba->pixels) + row * rgba->pitch;
        std::copy_n(source, rgba->w * 4, pixels.data() + static_cast<size_t>((rgba->h - 1 - row) * rgba->w * 4));
    }
    auto sprite = std::make_shared<Sprite>(std::string(text), rgba->w, rgba->h, std::move(pixels));
    SDL_FreeSurface(rgba);
    return sprite;
}

}  // namespace skyhop
