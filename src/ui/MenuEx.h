#pragma once
#include "platform/scene/menu.h"
#include "platform/scene/menu_item.h"

// The engine menu that every UI button, full-size touch layer and touch blocker of the game sits in.
// Made empty, at the parent's origin with its lower-left corner there (the engine menu centres itself
// on the screen), so that items are placed in the owner's coordinates. It takes touches as the engine's
// menu does (scene-graph order): a touch priority handed to it changes nothing, and it answers priority 0.
class CMenuEx : public plat::scene::Menu {
public:
    // An empty menu.
    static CMenuEx* create();
    bool init() override;

    void setTouchPriority(int priority) { (void)priority; }
    int getTouchPriority() const { return 0; }
};

// An image-less menu item of the size, position, anchor, tag, colour and opacity (cut to 0..255) over a
// colour layer of the same colour and opacity (tag 100, z 0) that fills it: a touch area that can be
// seen when its opacity is raised. Its touches go to the callback.
plat::scene::MenuItem* MakeFilledTouchItem(const plat::scene::MenuCallback& callback, const plat::core::Size& size,
                                           const plat::core::Vec2& position, const plat::core::Vec2& anchor,
                                           float opacity, int tag, const plat::core::Color3B& colour);
