/*
 * Fills the HUD layer with its field pieces and empties their single-instance pointers when the
 * layer is destroyed.
 */
#include "hud/HUDLayer.h"

#include "hud/SkillShortcut.h"
#include "hud/TargetStatusBar.h"
#include "hud/UIJoystick.h"
#include "world/ZoneCamera.h"

void CHUDLayer::Make() {
    // A piece whose create returns null is passed over, and the others are still made.
    if (CZoneCamera* camera = CZoneCamera::create()) addChild(camera);
    if (CTargetStatusBar* target = CTargetStatusBar::create()) addChild(target);
    if (CUIJoystick* joystick = CUIJoystick::create()) addChild(joystick);
    if (CSkillShortcut* panel = CSkillShortcut::create()) {
        addChild(panel);
        panel->MakeShortcut();
    }
}

CHUDLayer::~CHUDLayer() {
    CZoneCamera::ClearInstance();
    CTargetStatusBar::ClearInstance();
    CWndTargetBuffDisplay::ClearInstance();
    CUIJoystick::ClearInstance();
    CSkillShortcut::ClearInstance();
}
