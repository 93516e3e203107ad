#include "hud/HUDLayer.h"

#include "core/LogText.h"

void CHUDLayer::Make() {
    CLogText::LogMobile(4, "hud: no HUD windows to build yet");
}
