#pragma once
#include "ui/BaseControl.h"

// The in-game layer of full-screen effects, between the zone layer and the HUD layer: made by the root
// layer with the other in-game layers (CRootLayer::CreateIngameLayer) and removed with them. It takes
// the HUD resolution's scale and position, so that its effects cover the HUD's screen, and holds the
// low-health danger effect (render/DangerScreenEffect.h), made with it.
class CScreenEffectLayer : public CBaseControl {
public:
    // The instance from then on; null (and no instance) when it cannot be made.
    static CScreenEffectLayer* create();
    static CScreenEffectLayer* GetInstance() { return m_pInstance; }
    static void ClearInstance() { m_pInstance = nullptr; }

    bool init() override;

    static CScreenEffectLayer* m_pInstance;

protected:
    // Forgets the danger effect's instance and its own.
    ~CScreenEffectLayer() override;
};
