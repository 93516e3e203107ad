#include "hud/HUDLayer.h"

#include "core/LogText.h"
#include "world/ZoneCamera.h"

void CHUDLayer::Make() {
    if (CZoneCamera* camera = CZoneCamera::create()) addChild(camera);
    CLogText::LogMobile(4, "hud: the zone camera is made; the HUD windows come with the HUD");
}

CHUDLayer::~CHUDLayer() {
    CZoneCamera::ClearInstance();
}
