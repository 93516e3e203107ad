#pragma once
#include <string>

#include "platform/core/geometry.h"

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
    // An animated sprite-pack node for the pack at the path; null when the pack is missing. Until the
    // sprite-pack player is part of the client the node is an empty one named after the path.
    static plat::scene::Node* MakeAniSpritePack(const std::string& path, float delay, bool repeat,
                                                bool scheduled, bool visible);
};
