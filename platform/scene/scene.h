#pragma once
#include "platform/scene/node.h"

// The root of a node tree the director runs; it covers the design area.
namespace plat::scene {

class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
};

} // namespace plat::scene
