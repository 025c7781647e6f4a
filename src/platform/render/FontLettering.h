#pragma once

#include "platform/render/Font.h"
#include "platform/ui/Sprite.h"

#include <array>
#include <memory>

namespace skyhop {

// Paints the pictures of text that the game makes (see Lettering) with the game's fonts, each
// font opened when it is first needed.
class FontLettering final : public LetteringPainter {
public:
    glm::ivec2 canvasSize(const Lettering& lettering) override;
    std::vector<std::uint8_t> paint(const Lettering& lettering, glm::ivec2 canvas) override;

private:
    Font& fontFor(const Lettering& lettering);

    std::array<std::unique_ptr<Font>, 2> fonts_;  // regular, bold
};

}  // namespace skyhop
