/*
 * Builds the field HUD by adding its windows and managers as children of the layer, and on
 * destruction clears the static instances of these and of related windows. Floors above add
 * elements through a list registered beforehand: Make runs their make functions midway, and the
 * destructor runs their clear functions first. A part whose create returns null is left out and
 * the rest are still made.
 */
#include "hud/maps/HUDLayer.h"

#include "hud/CharacterStatusBar.h"
#include "hud/CombatUI.h"
#include "hud/ComingManager.h"
#include "hud/ComingSoul.h"
#include "hud/SkillShortcut.h"
#include "hud/TargetStatusBar.h"
#include "hud/UIJoystick.h"
#include "core/LogText.h"
#include "hud/menus/WndAlramField.h"
#include "hud/menus/WndBuffDisplay.h"
#include "hud/menus/WndConvenientMenu.h"
#include "hud/menus/WndLeftPane.h"
#include "quest/QuestHUD.h"
#include "render/ShockWave.h"
#include "world/ZoneCamera.h"

namespace {

// The list is built on first use, so AddUpperElement works from another file's static initializer
// in whatever order those run.
std::vector<CHUDLayer::SUpperElement>& UpperElements() {
    static std::vector<CHUDLayer::SUpperElement> elements;
    return elements;
}

} // namespace

// Nothing checks for duplicates: an element registered twice is made and cleared twice. Either
// function may be null.
void CHUDLayer::AddUpperElement(const SUpperElement& element) {
    UpperElements().push_back(element);
}

void CHUDLayer::Make() {
    if (CZoneCamera* camera = CZoneCamera::create()) addChild(camera);
    if (CWndConvenientMenu* menu = CWndConvenientMenu::create()) addChild(menu, -1);
    if (CCharacterStatusBar* status = CCharacterStatusBar::create()) addChild(status);
    if (CTargetStatusBar* target = CTargetStatusBar::create()) addChild(target);
    if (CUIJoystick* joystick = CUIJoystick::create()) addChild(joystick);
    if (CSoulManager* souls = CSoulManager::create()) addChild(souls);
    if (CSkillShortcut* panel = CSkillShortcut::create()) {
        addChild(panel);
        panel->MakeShortcut();
    }
    if (CCombatUI* combat = CCombatUI::create()) addChild(combat);
    for (const SUpperElement& element : UpperElements())
        if (element.pfnMake) element.pfnMake(*this);
    // The left pane makes the quest tracker.
    if (CFrameLayer* pane = CFrameLayer::CreateByClassName("CWndLeftPane")) {
        if (!pane->InitializeFrame(this, false, nullptr))
            CLogText::LogMobile(4, "hud: the left pane has no layout; it holds the quest tracker alone");
        // Gives up this function's own reference whether or not the layout was found.
        pane->release();
    }
    if (CWndAlramField* alarms = CWndAlramField::create()) addChild(alarms);
    // Emitters and lightning ripple the ground through it; its end call needs it in the scene.
    if (CShockWaveManager* waves = CShockWaveManager::create()) addChild(waves);
}

// This body runs before the base class destructors, so the layer's base part is still whole while
// the instances are cleared.
CHUDLayer::~CHUDLayer() {
    for (const SUpperElement& element : UpperElements())
        if (element.pfnClear) element.pfnClear();
    CZoneCamera::ClearInstance();
    CTargetStatusBar::ClearInstance();
    CWndTargetBuffDisplay::ClearInstance();
    CUIJoystick::ClearInstance();
    CSkillShortcut::ClearInstance();
    CCharacterStatusBar::ClearInstance();
    CCombatUI::ClearInstance();
    CQuestHUD::ClearInstance();
    CWndLeftPane::ClearInstance();
    CComingManager::ClearInstance();
    CSoulManager::ClearInstance();
    CShockWaveManager::ClearInstance();
    CWndBuffDisplay::ClearInstance();
    CWndConvenientMenu::ClearInstance();
}
