#pragma once
#include <string>

#include "platform/core/geometry.h"
#include "platform/scene/label.h"

// The engine's description of a text's font and box: the font file and size, the alignments, the
// box dimensions (0 means as wide or as high as the text) and the fill colour. Labels are made from it.
namespace plat::scene {

struct FontDefinition {
    std::string fontName;
    int fontSize = 12;
    TextHAlignment alignment = TextHAlignment::CENTER;
    TextVAlignment vertAlignment = TextVAlignment::TOP;
    core::Size dimensions;
    core::Color3B fontFillColor;
    uint8_t fontAlpha = 255;
};

} // namespace plat::scene
