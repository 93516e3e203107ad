#include "hud/menus/WndConvenientMenu.h"

#include "app/shell/Resolution.h"
#include "combat/AIAutoHunt.h"
#include "core/StringUtil.h"
#include "hud/HudInstance.h"
#include "platform/scene/label.h"
#include "ui/ButtonControl.h"
#include "ui/FactoryControl.h"
#include "edition/PhoneStatus.h"
#include "world/PlayerBot.h"
#include "world/User2D.h"

FRAME_INSTANCE_IMPLEMENT(CWndConvenientMenu, CFrameLayer)

CWndConvenientMenu* CWndConvenientMenu::create() {
    return CreateHudInstance<CWndConvenientMenu>();
}

CWndConvenientMenu::~CWndConvenientMenu() {
    if (m_pInstance == this) m_pInstance = nullptr;
}

bool CWndConvenientMenu::init() {
    if (!CFrameLayer::init()) return false;
    SetFrameId(kFrameId);
    setTag(kFrameId);
    CreateAutoHuntBtn();
    SetHuntBtnVisible();
    return true;
}

void CWndConvenientMenu::UpdateBatteryInfo(int level) {
    m_nBatteryLevel = level;
    if (!m_pBatteryLabel) {
        m_pBatteryLabel = plat::scene::Label::create();
        if (!m_pBatteryLabel) return;
        addChild(m_pBatteryLabel, 0, "battery");
    }
    m_pBatteryLabel->setString(StringFormat("%d%%", level));
}

// ---- the auto-hunt button ---------------------------------------------------------------------------

void CWndConvenientMenu::CreateAutoHuntBtn() {
    if (m_pHuntOff) return;
    // All three at one place above the right-bottom corner; the full one lies under the others.
    const plat::core::Vec2 at(static_cast<float>(g_hudResolution.GetRight() - 96),
                              static_cast<float>(g_hudResolution.GetBottom() + 186));
    struct Button {
        CButtonControl*& button;
        const char* image;
        int id;
        int z;
    };
    for (const Button& b : {Button{m_pHuntFull, "main_ui/free_battle/ui_freebattle_00.png", kHuntFullId, -2},
                            Button{m_pHuntHalf, "main_ui/free_battle/ui_freebattle_02.png", kHuntHalfId, 0},
                            Button{m_pHuntOff, "main_ui/free_battle/ui_freebattle_01.png", kHuntOffId, -2}}) {
        b.button = CFactoryControl::MakeButtonControl(this, "", b.image, at, b.id, nullptr, plat::core::Vec2(0, 0), 0);
        if (!b.button) continue;
        b.button->setTag(b.id);
        b.button->setScale(1.0f);
        b.button->setVisible(b.id == kHuntOffId);
        addChild(b.button, b.z);
    }
}

CButtonControl* CWndConvenientMenu::GetHuntButton(HuntButton state) const {
    switch (state) {
    case HUNT_FULL: return m_pHuntFull;
    case HUNT_HALF: return m_pHuntHalf;
    default: return m_pHuntOff;
    }
}

void CWndConvenientMenu::SetHuntBtnVisible() {
    CAIAutoHunt* hunt = CAIAutoHunt::m_pInstance;
    if (!hunt || !hunt->IsAutoHunting())
        m_eHuntBtn = HUNT_OFF;
    else
        m_eHuntBtn = hunt->IsAutoHuntingHalf() ? HUNT_HALF : HUNT_FULL;
    for (HuntButton state : {HUNT_OFF, HUNT_FULL, HUNT_HALF})
        if (CButtonControl* button = GetHuntButton(state)) button->setVisible(m_bShowHuntButtons && state == m_eHuntBtn);
}

void CWndConvenientMenu::OnButtonClick(plat::core::Ref*, int id) {
    // Each state's button moves the hunt on to the next; the player bot then shows the new state's.
    CPlayerBot* bot = id == kHuntOffId || id == kHuntFullId || id == kHuntHalfId ? CPlayerBot::GetInstance() : nullptr;
    if (!bot) return;
    // A fallen character does not hunt: the button only says why (stopping the hunt still works).
    if (id != kHuntHalfId && CUser2D::RefuseWhileDead()) return;
    switch (id) {
    case kHuntOffId: bot->SetAutoHunt(true); break;
    case kHuntFullId: bot->SetAutoHuntHalf(true); break;
    case kHuntHalfId: bot->SetAutoHunt(false); break;
    default: break;
    }
}

namespace {
// The player bot tells the quick menu when its hunt starts or stops.
const struct CHuntButtonRegistrar {
    CHuntButtonRegistrar() {
        CPlayerBot::SetHuntButtonHook([] {
            if (CWndConvenientMenu* menu = CWndConvenientMenu::GetInstance()) menu->SetHuntBtnVisible();
        });
    }
} s_huntButtonRegistrar;
} // namespace

namespace {
// The phone row follows the device's Wi-Fi level and battery as the editions report them.
struct CPhoneStatus final : IPhoneStatusListener {
    void OnWifiLevel(int level) override {
        if (CWndConvenientMenu* menu = CWndConvenientMenu::GetInstance()) menu->m_nWifiLevel = level;
    }
    void OnBatteryLevel(int level) override {
        if (CWndConvenientMenu* menu = CWndConvenientMenu::GetInstance()) menu->UpdateBatteryInfo(level);
    }
};

const struct CPhoneStatusRegistrar {
    CPhoneStatusRegistrar() {
        static CPhoneStatus status;
        SetPhoneStatusListener(&status);
    }
} s_phoneStatusRegistrar;
} // namespace
