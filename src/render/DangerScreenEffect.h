#pragma once
#include "platform/scene/layer.h"

// The layer kept over the world for the low-health warning. The warning shows nothing yet: the layer
// exists, and the mover attributes tell it when the player's hit points change.
class CDangerScreenEffect : public plat::scene::Layer {
public:
    // Made by the screen-effect layer at its initialisation, as its child; the instance from then on.
    // On failure the instance is cleared and null returned.
    static CDangerScreenEffect* create();
    static CDangerScreenEffect* GetInstance() { return m_pInstance; }
    static void ClearInstance();

    bool init() override;
    void UpdateStatus() {}

    static CDangerScreenEffect* m_pInstance;

    CDangerScreenEffect() = default;
    ~CDangerScreenEffect() override;
};
extern CDangerScreenEffect* CDangerScreenEffectInstance;
