#pragma once
#include "core/Script.h"
#include "platform/core/geometry.h"
#include "platform/scene/sprite.h"

// Crops a HUD gauge to value / max of its full size (CScript::SetGaugeRect) and gives the width drawn.
// A maximum of 0 (or less) empties it rather than leaving the last fill: there is nothing to divide by.
inline float DrawHudGauge(plat::scene::Sprite* sprite, const plat::core::Size& full, int value, int max,
                          bool fromRight = false, int offsetX = 0) {
    if (!sprite) return 0;
    if (max <= 0) {
        plat::core::Rect rect = sprite->getTextureRect();
        if (fromRight) rect.origin.x += rect.size.width;
        rect.size.width = 0;
        sprite->setTextureRect(rect);
        return 0;
    }
    return CScript::SetGaugeRect(sprite, full, value, max, fromRight, offsetX);
}
