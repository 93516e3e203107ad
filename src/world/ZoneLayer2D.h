#pragma once
#include "app/InstanceLayer.h"

// The layer the zone is drawn on, made by the root layer when the server's zone environment arrives
// (CRootLayer::CreateIngameLayer) and removed when the client leaves the world (CRootLayer::Reset).
// The zone's drawing, touches and per-frame update come with the zones; so far it is the place they go.
class CZoneLayer2D : public TInstanceLayer<CZoneLayer2D> {};
