#pragma once
#include <cstdint>
#include <string>

// Button pictures that carry their own words: the main menu's icons and the menu bar's buttons are
// drawn from their image alone (the game gives them no caption), so the sample writes the caption and
// a large symbol into the picture, in the font the renderer falls back to (Nanum Gothic).
namespace umbtest {

struct PictureColour {
    uint8_t r, g, b;
};

// Three cells of width x height side by side (normal, pressed darker, disabled grey), each a rounded
// tile of `fill` inside an edge of `edge`, `symbol` large in its upper part and `caption` in white along
// its bottom (both UTF-8, either may be empty: the symbol then stands in the middle). Without the font
// the tiles are drawn without words (one log line).
std::string CaptionedTiles3(int width, int height, PictureColour fill, PictureColour edge, const std::string& symbol,
                            const std::string& caption);

// The same as a single picture: the normal cell alone.
std::string CaptionedTile(int width, int height, PictureColour fill, PictureColour edge, const std::string& symbol,
                          const std::string& caption);

} // namespace umbtest
