#pragma once
#include "platform/scene/menu.h"

// The engine menu that every UI button, full-size touch layer and touch blocker of the game sits in.
// Made empty, at the parent's origin with its lower-left corner there (the engine menu centres itself
// on the screen), so that items are placed in the owner's coordinates. The engine's scene-graph order
// decides which menu hears a touch first; the touch priority is only kept for the callers that read it.
class CMenuEx : public plat::scene::Menu {
public:
    static CMenuEx* create();
    bool init() override;

    void setTouchPriority(int) {}
    int getTouchPriority() const { return m_nTouchPriority; }

private:
    int m_nTouchPriority = -128;
};
