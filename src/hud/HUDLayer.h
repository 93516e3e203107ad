#pragma once
#include "app/InstanceLayer.h"

// The layer of the in-game HUD windows (status bars, skill bar, joystick, menus), made by the root
// layer with the zone layer (CRootLayer::CreateIngameLayer) and removed when the client leaves the
// world. The root layer finds a HUD window by its tag (CRootLayer::GetFrameLayerAt).
class CHUDLayer : public TInstanceLayer<CHUDLayer> {
public:
    // Makes the zone camera and the field HUD: the target bar, the movement pad and the skill panel.
    void Make();
    ~CHUDLayer() override;
};
