#pragma once
#include <cstdio>

#include "data/Script.h"
#include "platform/core/geometry.h"
#include "platform/scene/sprite.h"
#include "ui/Label.h"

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

// The silver part of an HP gauge: the share of the base maximum (`full`) that the effective maximum
// leaves out, drawn from the right of its own full size; hidden when nothing is left out.
inline void DrawHudSilver(plat::scene::Sprite* silver, const plat::core::Size& size, double full, int max,
                          int originX) {
    if (!silver) return;
    if (static_cast<int>(full) - max > 0) {
        DrawHudGauge(silver, size, static_cast<int>(full - max), static_cast<int>(full), true, originX);
        silver->setVisible(true);
    } else {
        silver->setVisible(false);
    }
}

// "value / max" on a gauge's label.
inline void SetHudPairLabel(CLabel* label, int value, int max) {
    if (!label) return;
    char text[48];
    std::snprintf(text, sizeof(text), "%d / %d", value, max);
    label->setString(text);
}
