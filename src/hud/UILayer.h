#pragma once
#include "platform/scene/layer.h"

// The layer that holds the windows: a child of the root layer at z order 100. Windows, waiting layers
// and message boxes are its children, found again by name.
class CUILayer : public plat::scene::Layer {
public:
    static constexpr int kRootZOrder = 100;

    // The layer, or null before CreateInstance.
    static CUILayer* GetInstance() { return m_pInstance; }
    // Makes the layer on first call (the start-up does it with the root layer) and keeps one reference
    // to it; later calls return the same layer.
    static CUILayer* CreateInstance();
    // Takes the layer off its parent and drops the kept reference.
    static void DestroyInstance();

private:
    static CUILayer* m_pInstance;
};
