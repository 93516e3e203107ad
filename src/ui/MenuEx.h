#pragma once
#include "platform/scene/menu.h"

// The menu of the UI's buttons and touch areas. It takes touches as the engine's menu does (scene-graph
// order): a touch priority handed to it changes nothing, and it answers priority 0.
class CMenuEx : public plat::scene::Menu {
public:
    // An empty menu.
    static CMenuEx* create();

    void setTouchPriority(int priority) { (void)priority; }
    int getTouchPriority() const { return 0; }
};
