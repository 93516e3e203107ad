#pragma once
// What the host tests of the fight look at: the damage-number images a number's node shows.
#include <string>
#include <vector>

#include "platform/scene/node.h"
#include "platform/scene/sprite.h"
#include "support/HitEffectPack.h"

namespace roadtest {

// The pack image a child of a number's node shows, by its place in the sheet; -1 for none.
inline int ImageOf(const plat::scene::Node* child) {
    const auto* sprite = dynamic_cast<const plat::scene::Sprite*>(child);
    if (!sprite) return -1;
    const plat::core::Rect rect = sprite->getTextureRect();
    const auto& images = umbtest::HitEffectImages();
    for (size_t i = 0; i < images.size(); ++i)
        if (images[i].x == static_cast<int>(rect.origin.x) && images[i].y == static_cast<int>(rect.origin.y) &&
            images[i].width == static_cast<int>(rect.size.width))
            return static_cast<int>(i);
    return -1;
}

// The images of every child of a damage number's node, in order.
inline std::vector<int> ImagesOf(const plat::scene::Node* node) {
    std::vector<int> images;
    for (const plat::scene::Node* child : node->getChildren()) images.push_back(ImageOf(child));
    return images;
}

} // namespace roadtest
