#include "maps/HUDLayer.h"

#include <new>
#include <vector>

#include "core/LogText.h"
#include "hud/CharacterStatusBar.h"
#include "hud/CombatUI.h"
#include "hud/ComingManager.h"
#include "hud/ComingSoul.h"
#include "hud/SkillShortcut.h"
#include "hud/TargetStatusBar.h"
#include "hud/UIJoystick.h"
#include "menus/TargetBuffDisplay.h"
#include "menus/WndAlramField.h"
#include "menus/WndBuffDisplay.h"
#include "menus/WndConvenientMenu.h"
#include "menus/WndLeftPane.h"
#include "menus/WndSubMenu.h"
#include "quest/QuestHUD.h"
#include "render/ShockWave.h"
#include "shell/Resolution.h"
#include "ui/FactoryControl.h"
#include "ui/MenuEx.h"
#include "ui/RootLayer.h"
#include "world/ZoneCamera.h"

CHUDLayer* CHUDLayer::m_pInstance = nullptr;
CHUDLayer* CHUDLayerInstance = nullptr;

CHUDLayer* CHUDLayer::create() {
    auto* layer = new (std::nothrow) CHUDLayer;
    if (!layer || !layer->init()) {
        ClearInstance();
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    m_pInstance = CHUDLayerInstance = layer;
    return layer;
}

void CHUDLayer::ClearInstance() {
    m_pInstance = nullptr;
    CHUDLayerInstance = nullptr;
}

bool CHUDLayer::init() {
    if (!CBaseControl::init()) return false;
    // A resolution not set yet has no scale: the layer then keeps the design space as it is.
    if (const double scale = g_hudResolution.GetScaleRate(); scale > 0) setScale(static_cast<float>(scale));
    setPosition(static_cast<float>(g_hudResolution.GetPosWidth()), static_cast<float>(g_hudResolution.GetPosHeight()));
    setAnchorPoint(plat::core::Vec2(0, 0));
    return true;
}

namespace {
std::vector<CHUDLayer::SUpperElement>& UpperElements() {
    static std::vector<CHUDLayer::SUpperElement> elements;
    return elements;
}

template <class T> T* Made(T* element, const char* name) {
    if (!element) CLogText::LogMobile(plat::core::kInfo, "hud: %s could not be made; the HUD goes on without it", name);
    return element;
}
} // namespace

void CHUDLayer::AddUpperElement(const SUpperElement& element) {
    UpperElements().push_back(element);
}

void CHUDLayer::Make() {
    CCharacterStatusBar* status = Made(CCharacterStatusBar::create(), "the status bar");
    CCombatUI* combat = Made(CCombatUI::create(), "the combat buttons");
    CTargetStatusBar* target = Made(CTargetStatusBar::create(), "the target bar");
    CUIJoystick* joystick = Made(CUIJoystick::create(), "the movement pad");
    CSoulManager* souls = Made(CSoulManager::create(), "the soul layer");
    CWndConvenientMenu* quick = Made(CWndConvenientMenu::create(), "the quick menu");
    CWndSubMenu* bar = Made(CWndSubMenu::create(), "the menu bar");
    CSkillShortcut* skills = Made(CSkillShortcut::create(), "the skill panel");
    CZoneCamera* camera = Made(CZoneCamera::create(), "the zone camera");
    CWndAlramField* alarms = Made(CWndAlramField::create(), "the alarm list");
    // The HUD chat box takes its place here, between the alarm list and the shock waves, at z order -2.
    CShockWaveManager* waves = Made(CShockWaveManager::create(), "the shock-wave layer");

    // The left pane (z order 3, above the combat buttons) makes the quest tracker.
    if (CFrameLayer* pane = CFrameLayer::CreateByClassName("CWndLeftPane")) {
        if (!pane->InitializeFrame(this, false, nullptr))
            CLogText::LogMobile(plat::core::kInfo,
                                "hud: the left pane has no layout; it holds the quest tracker alone");
        pane->release();
    }

    if (status) addChild(status);
    if (target) addChild(target);
    if (souls) addChild(souls);
    if (joystick) addChild(joystick);
    if (alarms) addChild(alarms);
    if (skills) {
        addChild(skills);
        skills->MakeShortcut();
    }
    if (quick) addChild(quick, -1);
    if (bar) addChild(bar);
    if (combat) addChild(combat, 1);
    if (camera) addChild(camera);
    // The elements of the floors above (the chat box, z order -2), between the alarm list and the waves.
    for (const SUpperElement& element : UpperElements())
        if (element.pfnMake) element.pfnMake(*this);
    // Emitters and lightning ripple the ground through it; its end call needs it in the scene.
    if (waves) addChild(waves);

    // The letterbox margins left, right, above and below the HUD area take their touches themselves.
    const float w = static_cast<float>(RES_HUD.width), h = static_cast<float>(RES_HUD.height);
    const plat::core::Vec2 places[4] = {{-w, 0}, {w, 0}, {0, h}, {0, -h}};
    for (int i = 0; i < 4; ++i)
        if (CMenuEx* margin = CFactoryControl::MakeBlockTouchLayer(plat::core::Size(w, h), this, kMarginTags[i])) {
            margin->setPosition(places[i]);
            addChild(margin, kMarginZOrder);
        }
}

CHUDLayer::~CHUDLayer() {
    for (const SUpperElement& element : UpperElements())
        if (element.pfnClear) element.pfnClear();
    CWndSubMenu::ClearInstance();
    CCharacterStatusBar::ClearInstance();
    CCombatUI::ClearInstance();
    CTargetStatusBar::ClearInstance();
    CUIJoystick::ClearInstance();
    CSoulManager::ClearInstance();
    CComingManager::ClearInstance();
    CSkillShortcut::ClearInstance();
    CQuestHUD::ClearInstance();
    CWndConvenientMenu::ClearInstance();
    CZoneCamera::ClearInstance();
    CWndAlramField::ClearInstance();
    CShockWaveManager::ClearInstance();
    CWndLeftPane::ClearInstance();
    // The quick menu's and the target bar's buff strips go with them.
    CWndTargetBuffDisplay::ClearInstance();
    CWndBuffDisplay::ClearInstance();
    if (m_pInstance == this) ClearInstance();
}

void CHUDLayer::SetVisible(bool visible) {
    m_bVisible = visible;
    setVisible(visible);
}

void CHUDLayer::setVisible(bool visible) {
    CBaseControl::setVisible(visible && m_bVisible);
}

void CHUDLayer::OnCommandBegin(plat::core::Ref*) {}

void CHUDLayer::OnCommand(plat::core::Ref*) {
    if (CRootLayer* root = CRootLayer::PeekInstance()) root->TouchStopTimer(0.01f);
}
