#pragma once
#include "app/InstanceLayer.h"

// The layer of full-screen effects over the zone (fades, flashes, scene transitions), made by the root
// layer with the zone layer (CRootLayer::CreateIngameLayer). The effects come with the screen effects;
// so far it is the place they go.
class CScreenEffectLayer : public TInstanceLayer<CScreenEffectLayer> {};
