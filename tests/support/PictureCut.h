/*
 * Copies the pixels under one scene node out of a rendered frame into a picture of their own.
 */
#pragma once
#include <algorithm>

#include "platform/scene/node.h"
#include "support/Golden.h"
#include "support/WindowStage.h"

namespace umbtest {

// The part of a frame's picture that the node covers, clamped to the picture.
inline Picture Cut(const Picture& whole, const plat::scene::Node* node) {
    const plat::core::Size& size = node->getContentSize();
    // Two opposite corners; min and max below sort them, whichever way the axes run.
    const plat::core::Vec2 a = WindowStage::PixelOf(node, {0, size.height});
    const plat::core::Vec2 b = WindowStage::PixelOf(node, {size.width, 0});
    const int x0 = std::clamp(static_cast<int>(std::min(a.x, b.x)), 0, whole.width);
    const int y0 = std::clamp(static_cast<int>(std::min(a.y, b.y)), 0, whole.height);
    // The lower bound x0 keeps the width from going negative: a node at 1300 to 1400 beside a
    // 1280-wide picture gives x0 = x1 = 1280, an empty part.
    const int x1 = std::clamp(static_cast<int>(std::max(a.x, b.x)), x0, whole.width);
    const int y1 = std::clamp(static_cast<int>(std::max(a.y, b.y)), y0, whole.height);
    Picture part;
    part.width = x1 - x0, part.height = y1 - y0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) part.rgb.insert(part.rgb.end(), whole.at(x, y), whole.at(x, y) + 3);
    return part;
}

} // namespace umbtest
