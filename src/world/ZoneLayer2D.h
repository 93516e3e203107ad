#pragma once
#include "app/InstanceLayer.h"

// The layer the zone is drawn on, made by the root layer when the server's zone environment arrives
// (CRootLayer::CreateIngameLayer) and removed when the client leaves the world (CRootLayer::Reset).
// The zone's drawing, touches and per-frame update come with the zones; so far it is the place they go.
class CZoneLayer2D : public TInstanceLayer<CZoneLayer2D> {
public:
    // Whether the interface leaves the zone free to take new touches: a touch menu holding a touch
    // clears it, and the end of that touch sets it again (ui/MenuEx.h).
    void SetTouchableMenuEx(bool touchable) { m_bTouchableMenuEx = touchable; }
    bool IsTouchableMenuEx() const { return m_bTouchableMenuEx; }

private:
    bool m_bTouchableMenuEx = true;
};
