#pragma once
#include "platform/core/geometry.h"

namespace plat::scene {
class Node;
class Sprite;
} // namespace plat::scene

// A panel's gauge bar: the gui image at `at` (anchored at its lower left) added to `panel`, and in
// `fullSize` the bar's size when full, from which its fill is cut. Null (the size left alone) when the
// image does not load.
plat::scene::Sprite* AddGaugeSprite(plat::scene::Node* panel, const char* image, const plat::core::Vec2& at,
                                    plat::core::Size& fullSize);
