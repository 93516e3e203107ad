#pragma once
#include "platform/scene/layer.h"

// Tells the window layer of a growth to celebrate on it (level-up, tier-up, class-up): the game
// messages tell, the UI layer the start-up makes (hud/UILayer.h) listens.
struct IGrowthCelebration {
    virtual void LevelUpAni(int level) = 0;
    virtual void TierUpAni(int tierLevel) = 0;
    virtual void ClassUpAni() = 0;

protected:
    ~IGrowthCelebration() = default;
};

// The layer that holds the windows: a child of the root layer at z order 100. Windows, waiting layers
// and message boxes are its children, found again by name. The start-up makes it as the UI layer
// (CUILayer::CreateInstance), which plays the growth celebrations on it.
class CWindowLayer : public plat::scene::Layer {
public:
    static constexpr int kRootZOrder = 100;

    // The layer, or null before it is made.
    static CWindowLayer* GetInstance() { return m_pInstance; }
    // The celebrations of the layer, or null while there is none.
    static IGrowthCelebration* GetCelebration() { return m_pCelebration; }
    // Takes the layer off its parent and drops the kept reference.
    static void DestroyInstance();

protected:
    // The layer becomes the instance, keeping the reference it was made with, with its celebrations;
    // its release joins the teardown registry.
    static void Install(CWindowLayer* layer, IGrowthCelebration* celebration);

private:
    static CWindowLayer* m_pInstance;
    static IGrowthCelebration* m_pCelebration;
};
