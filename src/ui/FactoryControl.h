#pragma once
#include <string>

#include "platform/core/geometry.h"

class CAniSpritePack;
class CBaseControl;
namespace plat::scene {
class Layer;
class Node;
} // namespace plat::scene

// Makers of the widgets that windows build in code.
class CFactoryControl {
public:
    // A layer at (0, 0) that swallows every touch inside the size and hands the touches that end there
    // to the owner's command handler with the tag (its one item, a node of that size, carries the tag).
    static plat::scene::Layer* MakeBlockTouchLayer(const plat::core::Size& size, CBaseControl* owner,
                                                   int tag);
    // An animated sprite-pack node playing the pack at the path (shared cache on), sized to its first
    // frame; null when the pack cannot be loaded. The float is not used.
    static CAniSpritePack* MakeAniSpritePack(const std::string& path, float delay, bool repeat, bool scheduled,
                                             bool rgba4444);
};
