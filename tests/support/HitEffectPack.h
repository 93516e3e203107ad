#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "support/SpriteFixtures.h"

// The damage-number image pack "interface/hit_effect.bin" of the sample and the tests, drawn here:
// 165 images in the index layout the numbers rely on. Each colour set's digits, signs and labels are
// drawn in the set's own colour with a black edge (white, red, blue, yellow, green, and a dark red for
// the ability set), so a screenshot shows which set a number was built from; the labels spell what
// they stand for ("MISS", "CRI", "EXP", "G" coin, "B" badge, "S" sapphire, "CRY", "STN", "BLD").
namespace umbtest {

struct HitEffectImage {
    std::string text; // what the image shows; empty for an unused index (a small blank image)
    uint8_t red = 255, green = 255, blue = 255;
    int x = 0, y = 0, width = 0, height = 0; // its place in the sheet
};

constexpr int kHitEffectImageCount = 165;

// The images by index, with their places in the sheet.
const std::vector<HitEffectImage>& HitEffectImages();
SprPackSpec HitEffectPackSpec();
std::string BuildHitEffectPack();
// The sheet's RGBA pixels (kHitEffectSheetWidth x kHitEffectSheetHeight).
std::vector<uint8_t> HitEffectSheetPixels();
constexpr int kHitEffectSheetWidth = 512;
constexpr int kHitEffectSheetHeight = 256;

} // namespace umbtest
