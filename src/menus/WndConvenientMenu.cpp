/*
 * Builds and runs the quick menu of the field: hunt, target, ride and portal buttons, the phone
 * row, the experience bar and the player's buff display. On creation init makes the fixed controls
 * and then schedules the per-frame update, which checks potions, moves the hunt particle and
 * refreshes the phone row, the auto-play indicators and the portal button. The ride and portal
 * buttons are made later, when the player arrives. Taps enter through OnButtonClick and go either
 * to a handler from its table or to the player bot. The listeners and hooks installed at the end
 * look the menu up on each call. Controls can fail to be made, so their pointers are tested before
 * use.
 */
#include "menus/WndConvenientMenu.h"
#include "menus/WndLeftPane.h"
#include "menus/WndNoticeAttackpower.h"
#include "world/Zone2D.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "combat/AIAutoHunt.h"
#include "combat/CoolTime.h"
#include "combat/Shortcut.h"
#include "controls/ProgressBar.h"
#include "controls/WndProgressBar.h"
#include "core/PrefixPath.h"
#include "core/Registered.h"
#include "core/ResourcePath.h"
#include "core/StringUtil.h"
#include "data/LocalText.h"
#include "data/PropBlockWnd.h"
#include "data/PropItem.h"
#include "data/PropMover.h"
#include "edition/PhoneStatus.h"
#include "edition/TargetPlatform.h"
#include "features/PropAchievement.h"
#include "features/PropBibleWar.h"
#include "hud/AttackPowerBaseMgr.h"
#include "hud/CharacterStatusBar.h"
#include "hud/HudInstance.h"
#include "hud/SkillShortcut.h"
#include "hud/TargetStatusBar.h"
#include "item/Item.h"
#include "itemwindows/ItemPopups.h"
#include "itemwindows/ItemWindowHooks.h"
#include "menus/WndBuffDisplay.h"
#include "menus/WndTooltip.h"
#include "platform/scene/label.h"
#include "platform/scene/layer.h"
#include "platform/scene/menu.h"
#include "platform/scene/menu_item.h"
#include "platform/scene/particle_system.h"
#include "platform/scene/sprite.h"
#include "quest/NetMsgQuest.h"
#include "questwindows/AchievementTab.h"
#include "render/AniSpritePack.h"
#include "shell/ClientOption.h"
#include "shell/Config.h"
#include "shell/GuideService.h"
#include "shell/Resolution.h"
#include "shell/SystemNotice.h"
#include "ui/ButtonControl.h"
#include "ui/FactoryControl.h"
#include "ui/Label.h"
#include "ui/MenuEx.h"
#include "ui/NodeHelper.h"
#include "ui/PopupId.h"
#include "ui/RootLayer.h"
#include "ui/TextureManager.h"
#include "world/HudEvents.h"
#include "world/IdMgr.h"
#include "world/ItemUse.h"
#include "world/Mover2D.h"
#include "world/ObjArray.h"
#include "world/ObjSearcher.h"
#include "world/PlayerBot.h"
#include "world/Portal.h"
#include "world/User2D.h"
#include "world/World.h"
#include "world/Zone2D.h"

using plat::core::Size;
using plat::core::Vec2;

// A slot may be empty, and its users here test it before calling. Without a mini map hook, for
// instance, Make simply sets no mini map.
IMPLEMENT_REGISTERED_SLOT(CWndConvenientMenu::MiniMapHook, s_pfnMiniMap, CWndConvenientMenu::SetMiniMapHook)
IMPLEMENT_REGISTERED_SLOT(CWndConvenientMenu::NoticeClockHook, s_pfnNoticeClock, CWndConvenientMenu::SetNoticeClockHook)
IMPLEMENT_REGISTERED_SLOT_GETTER(CWndConvenientMenu::PvpLineHook, s_pfnPvpLine, CWndConvenientMenu::SetPvpLineHook,
                                 CWndConvenientMenu::GetPvpLineHook)
IMPLEMENT_REGISTERED_SLOT_GETTER(CWndConvenientMenu::TargetChosenHook, s_pfnTargetChosen,
                                 CWndConvenientMenu::SetTargetChosenHook, CWndConvenientMenu::GetTargetChosenHook)

namespace {
std::string Gui(const std::string& file) {
    return MakePathWithDir(PrefixPath::gui, file);
}
// The name the update callback is scheduled under; code that unschedules it has to use the same
// text.
constexpr const char* kUpdateKey = "CWndConvenientMenu::OnUpdate";
} // namespace

FRAME_INSTANCE_IMPLEMENT(CWndConvenientMenu, CFrameLayer)

CWndConvenientMenu* CWndConvenientMenu::create() {
    return CreateHudInstance<CWndConvenientMenu>();
}

CWndConvenientMenu::~CWndConvenientMenu() {
    stopAllActions();
    // Cleared only if it still points here, so that destroying an old menu does not unregister a
    // newer one.
    if (m_pInstance == this) m_pInstance = nullptr;
}

// The controls are made before the update is scheduled, so the first frame already finds them.
bool CWndConvenientMenu::init() {
    if (!CFrameLayer::init()) return false;
    SetFrameId(kFrameId);
    setTag(kFrameId);
    Make();
    schedule([this](float dt) { OnUpdate(dt); }, kUpdateKey);
    return true;
}

// Positions are taken from the corners of the HUD area, so the controls keep their distance from
// the screen's edges at each resolution. SetHuntBtnVisible must follow CreateAutoHuntBtn, because
// it switches the buttons made there.
void CWndConvenientMenu::Make() {
    const Vec2 lt = g_hudResolution.GetLeftTop(), lb = g_hudResolution.GetLeftBottom(),
               rb = g_hudResolution.GetRightBottom();
    MakeBackTouchBtn();
    CreateHudNotice();
    CreateTargetChangeBtn();
    CreateAutoHuntBtn();
    SetHuntBtnVisible();
    SetTotalAttackPower(true, 0);
    CreateAttackPowerAlarm();
    if (MiniMapHook make = s_pfnMiniMap) m_pMiniMap = make(this);
    if ((m_pBuffDisplay = CWndBuffDisplay::create())) {
        // The strip grows to the right from here: 8 icons of 31 points cover the 248 points from
        // lt.x + 85 to lt.x + 333.
        m_pBuffDisplay->setPosition(lt.x + 85, lt.y - 130);
        addChild(m_pBuffDisplay);
    }
    if ((m_pBuffPopup = CFactoryControl::MakeButtonControl(
             this, "", "base/buff_button.png", Vec2(lt.x + 20, lt.y - 140), kBuffPopupId, nullptr, Vec2(0, 0), 0))) {
        m_pBuffPopup->setTag(kBuffPopupId);
        addChild(m_pBuffPopup);
        GrowTouchRectWithFRect(m_pBuffPopup, 0.5f, 0.5f, 0.5f, 0.5f);
    }
    CreateExpBar();
    if (m_pExpBar) m_pExpBar->setPosition(lb);
    SetPhoneInfo();
    if ((m_pHelpCall =
             CFactoryControl::MakeButtonControl(this, "", "tier/ui_tier_help_call_button.png",
                                                Vec2(rb.x - 105, rb.y + 342), kHelpCallId, nullptr, Vec2(0, 0), 0))) {
        m_pHelpCall->setTag(kHelpCallId);
        m_pHelpCall->setVisible(false);
        addChild(m_pHelpCall);
    }
    // An empty layer that the battle result lines are stacked in; MakePvpResultMessage does
    // nothing without it.
    if ((m_pPvpLines = plat::scene::Layer::create())) {
        m_pPvpLines->setAnchorPoint(Vec2(0, 0));
        m_pPvpLines->setPosition(0, static_cast<float>(g_hudResolution.GetBottom()) + 140);
        addChild(m_pPvpLines);
    }
    CreateRaceWarHud();
}

void CWndConvenientMenu::MakeBackTouchBtn() {
    // An invisible touch item below the right-bottom buttons. Being invisible it claims no touch: a tap
    // on the ground or on a monster between the buttons, where nothing is drawn, reaches the field.
    plat::scene::Menu* menu = plat::scene::Menu::create();
    if (!menu) return;
    menu->setPosition(0, 0);
    // The very low depth puts the item under the menu's other children.
    addChild(menu, -999);
    m_pBackTouch = menu;
    // The item is 250 wide, so starting 250 left of the corner makes it end at the right edge.
    const float x = g_hudResolution.GetRightBottom().x - 250;
    if (plat::scene::MenuItem* item = CBaseControl::MakeTouchBtn(this, Size(250, 70), false, Vec2(x, 180), Vec2(0, 0),
                                                                 0, kBackTouchId, plat::core::Color3B(0, 0, 0))) {
        item->setVisible(false);
        menu->addChild(item);
    }
}

// The strip comes from a registered maker, and without one the menu has no notice. Half the
// strip's width is taken off the centre, so a strip 400 wide is placed 200 left of it.
void CWndConvenientMenu::CreateHudNotice() {
    IHudNoticeStrip* maker = GetHudNoticeStrip();
    plat::scene::Node* strip = maker ? maker->Create() : nullptr;
    if (!strip) return;
    addChild(strip);
    const Vec2 centre = g_hudResolution.GetCenter();
    strip->setPosition(centre.x - strip->getContentSize().width / 2, centre.y + 160);
}

// A second call does nothing once the power display exists, which keeps a single display and
// caption.
void CWndConvenientMenu::CreateAttackPowerAlarm() {
    if (m_pAttackPower) return;
    const Vec2 lt = g_hudResolution.GetLeftTop();
    if ((m_pAttackPower = CAttackPowerBaseMgr::create())) {
        m_pAttackPower->setPosition(lt.x + 165, lt.y - 90);
        m_pAttackPower->setContentSize(Size(200, 28));
        addChild(m_pAttackPower, -1);
    }
    if ((m_pPowerCaption = CFactoryControl::MakeSprite(Gui("main_ui/character_status/mainui_player_power_text.png"),
                                                       Vec2(lt.x + 110, lt.y - 95), Vec2(0, 0))))
        addChild(m_pPowerCaption);
}

// The bar spans the full HUD width and is 4 high. Its own label stays hidden, because the
// experience text is drawn by m_pExpLabel in the phone row.
void CWndConvenientMenu::CreateExpBar() {
    if (!(m_pExpBar = CProgressBar::create())) return;
    const bool bigLabel =
        CConfig::m_pInstance && CConfig::m_pInstance->GetPublisher() == 4 && CConfig::m_pInstance->m_bLowDevice;
    m_pExpBar->MakeProgressBarImage(Gui("main_ui/character_status/mainui_char_statusbar_01_expbar.png"),
                                    Size(static_cast<float>(g_hudResolution.GetWidth()), 4), 0, 0, 0, true, 27,
                                    bigLabel ? 12 : 10);
    m_pExpBar->SetLabelVisible(false);
    if (CLabel* label = m_pExpBar->GetLabel()) label->setPositionY(5);
    addChild(m_pExpBar);
}

// Builds the row in drawing order: the back picture first, then signal bars, battery, network and
// experience texts over it. Any part that cannot be made is left out without stopping the rest.
void CWndConvenientMenu::SetPhoneInfo() {
    if (CTargetPlatform* platform = CTargetPlatform::GetInstance()) platform->SetWifiHandler();
    if (plat::scene::Sprite* back =
            CFactoryControl::MakeSprite(Gui("main_ui/wifi/state_back.png"), Vec2(0, 5), Vec2(0, 0)))
        addChild(back);
    const char* bars[3] = {"main_ui/wifi/wifi_state01.png", "main_ui/wifi/wifi_state02.png",
                           "main_ui/wifi/wifi_state03.png"};
    for (int i = 0; i < 3; ++i) {
        // A missing picture still gets its (empty) sprite, so that the bars' state is kept.
        m_pSignal[i] = CFactoryControl::MakeSprite(Gui(bars[i]), Vec2(7, 11), Vec2(0, 0));
        if (!m_pSignal[i]) m_pSignal[i] = plat::scene::Sprite::create();
        if (!m_pSignal[i]) continue;
        // Place and anchor are set again because an empty fallback sprite did not get them from
        // the factory call.
        m_pSignal[i]->setPosition(7, 11);
        m_pSignal[i]->setAnchorPoint(Vec2(0, 0));
        addChild(m_pSignal[i]);
    }
    if ((m_pBatteryGauge = CProgressBar::create())) {
        m_pBatteryGauge->MakeProgressBarImage(Gui("main_ui/wifi/battery_gauge.png"), Size(31, 14), 3, 3, 0, true, 27,
                                              10);
        m_pBatteryGauge->SetLabelVisible(false);
        m_pBatteryGauge->setPosition(105, 10);
        m_pBatteryGauge->SetGauge(100, 100, PROGRESS_TYPE_VALUE_PERCENT);
        addChild(m_pBatteryGauge);
    }
    if (CLabel* battery = CFactoryControl::MakeLabel("100%", Vec2(121, 17), 6, 12, Vec2(0.5f, 0.5f), false, false)) {
        m_pBatteryLabel = battery;
        addChild(battery, 2, "battery");
    }
    if ((m_pNetworkLabel = CFactoryControl::MakeLabel("3G/LTE", Vec2(40, 7), 6, 0, Vec2(0, 0), false, false)))
        addChild(m_pNetworkLabel);
    if ((m_pExpLabel = CFactoryControl::MakeLabel("EXP 0.000%", Vec2(144, 7), 6, 0, Vec2(0, 0), false, false)))
        addChild(m_pExpLabel);
    // A tap on the experience text arrives as control 10 (its tooltip).
    if (plat::scene::Menu* touch = plat::scene::Menu::create()) {
        touch->setPosition(0, 0);
        addChild(touch);
        // The item lies at the same (144, 7) as the experience text and is a little larger than a
        // line of text, which makes it easier to hit. It is kept in m_pExpTouch because the
        // tooltip is attached to it.
        if (plat::scene::MenuItem* item = CBaseControl::MakeTouchBtn(
                this, Size(90, 30), false, Vec2(144, 7), Vec2(0, 0), 0, kExpTouchId, plat::core::Color3B(0, 0, 0))) {
            touch->addChild(item);
            m_pExpTouch = item;
        }
    }
    // Comes last because it writes to the gauge and label made above. Without a configuration the
    // battery counts as full.
    UpdateBatteryInfo(CConfig::m_pInstance ? CConfig::m_pInstance->m_nBatteryLevel : 100);
}

// Levels outside 0 to 100 are clamped, so 130 shows as 100 and -1 as 0. The level is stored both
// as the reported and as the shown one; otherwise OnUpdate would find a difference and draw it
// again.
void CWndConvenientMenu::UpdateBatteryInfo(int level) {
    level = std::clamp(level, 0, 100);
    // Relaxed order is enough: the number stands alone and announces no other data.
    m_nBatteryLevel.store(level, std::memory_order_relaxed);
    m_nShownBatteryLevel = level;
    if (m_pBatteryGauge) m_pBatteryGauge->SetGauge(level, 100, PROGRESS_TYPE_VALUE_PERCENT);
    if (m_pBatteryLabel) m_pBatteryLabel->setString(StringFormat("%d%%", level));
}

// A maximum of 0 leaves the bar as it is, since there is no share to work out, and an empty text
// leaves the old text. The two are independent, so a call can change just one of them.
void CWndConvenientMenu::SetExp(uint64_t exp, uint64_t expMax, const std::string& text) {
    if (m_pExpBar && expMax > 0)
        m_pExpBar->SetGauge(static_cast<double>(exp), static_cast<double>(expMax), PROGRESS_TYPE_PERCENT);
    if (m_pExpLabel && !text.empty()) m_pExpLabel->setString(text);
}

void CWndConvenientMenu::UpdateSignalBars() {
    const int level = m_nWifiLevel.load(std::memory_order_relaxed);
    // Nothing more happens while the level is unchanged, so the block on HUD part 7 is read again
    // only when the level differs from the one shown.
    if (level == m_nShownWifiLevel) return;
    m_nShownWifiLevel = level;
    const bool blocked = CPropBlockWnd::GetInstance()->IsBlockHud(7);
    // Bar i shows from level i upwards: level 0 lights the first bar, level 2 all three, and a
    // negative level none.
    for (int i = 0; i < 3; ++i)
        if (m_pSignal[i]) m_pSignal[i]->setVisible(!blocked && level >= i);
}

// The text is empty without a platform object or a network. It is compared first so that the label
// is not set anew in each frame.
void CWndConvenientMenu::UpdateNetworkLabel() {
    if (!m_pNetworkLabel) return;
    CTargetPlatform* platform = CTargetPlatform::GetInstance();
    const char* text = !platform || !platform->GetNetworkState() ? "" : platform->GetWifiState() ? "Wi-Fi" : "3G/LTE";
    if (m_pNetworkLabel->getString() != text) m_pNetworkLabel->setString(text);
}

void CWndConvenientMenu::OnUpdate(float dt) {
    if (CWndLeftPane* pane = CWndLeftPane::GetInstance()) pane->UpdatePartyState();
    // The timer is armed again only after the check, which spaces the potion checks
    // kPotionCheckSeconds apart instead of running one per frame.
    if (m_potionTimer.IsTimeOut()) {
        AutoUsePotion();
        m_potionTimer.Set(kPotionCheckSeconds, false);
    }
    // Runs before the indicators are refreshed, so it reads the button states the previous frame
    // left.
    AutoHuntParticlePosUpdate(dt);
    // The indicators that apply show again further down.
    for (plat::scene::Node* node :
         {static_cast<plat::scene::Node*>(m_pAutoAttack), static_cast<plat::scene::Node*>(m_pAutoMove),
          static_cast<plat::scene::Node*>(m_pDistance), static_cast<plat::scene::Node*>(m_pFlashMove)})
        if (node) node->setVisible(false);
    UpdateSignalBars();
    UpdateNetworkLabel();
    if (NoticeClockHook clock = s_pfnNoticeClock) clock();
    // The gauge and label are drawn again only for a level they do not show yet.
    if (const int battery = m_nBatteryLevel.load(std::memory_order_relaxed); battery != m_nShownBatteryLevel)
        UpdateBatteryInfo(battery);
    // False comes back only when HUD part 6 is blocked during a hunt or an automatic move. The
    // portal button then keeps the state it had.
    if (!UpdateAutoPlayIndicators()) return;
    UpdatePortalButton();
}

// ---- ride, portal and storage ---------------------------------------------------------------------------

namespace {
// Removes a node an earlier call made, so that a new arrival leaves one set of buttons.
template <class T> void Replace(T*& node) {
    // The pointer is taken by reference and set to null before a replacement is made. If making
    // the new node fails, the member is null and does not point at the removed one.
    if (node) node->removeFromParentAndCleanup(true);
    node = nullptr;
}
} // namespace

// Runs on each arrival of the player and needs the player for the race, which picks the picture.
// The old nodes are removed first. CreatePortalBtn is called at the end, so an arrival renews both
// groups together.
void CWndConvenientMenu::CreateRideBtn() {
    CUser2D* player = CUser2D::GetActiveUser();
    if (!player) return;
    const Vec2 lb = g_hudResolution.GetLeftBottom();
    Replace(m_pRideBackdrop);
    Replace(m_pRide);
    if ((m_pRideBackdrop = CFactoryControl::MakeBlockTouchLayer(Size(152, 80), this, kBackdropTag))) {
        m_pRideBackdrop->setPosition(293, 0);
        // Depth -3 keeps the backdrop under the button, which is added at -2.
        addChild(m_pRideBackdrop, -3);
    }
    const char* image = player->GetRace() == 1 ? "main_ui/right/vehicle_s.png" : "main_ui/right/vehicle_v.png";
    if ((m_pRide = CFactoryControl::MakeButtonControl(this, "", image, Vec2(lb.x + 370, lb.y + 10), kRideId, nullptr,
                                                      Vec2(0, 0), 0))) {
        m_pRide->setTag(kRideId);
        addChild(m_pRide, -2);
    }
    CreatePortalBtn();
}

// The portal and storage buttons share one place and both start hidden; UpdatePortalButton shows
// at most one of them.
void CWndConvenientMenu::CreatePortalBtn() {
    if (!CUser2D::GetActiveUser()) return;
    const Vec2 rb = g_hudResolution.GetRightBottom();
    const Vec2 at(rb.x - 427, rb.y + 10);
    Replace(m_pPortalBackdrop);
    Replace(m_pPortal);
    Replace(m_pStorage);
    if ((m_pPortalBackdrop = CFactoryControl::MakeBlockTouchLayer(Size(95, 80), this, kBackdropTag))) {
        m_pPortalBackdrop->setPosition(at.x - 18, 0);
        addChild(m_pPortalBackdrop, -3);
    }
    // Each row refers to the member pointer itself, so the loop assigns m_pPortal and m_pStorage
    // directly.
    struct Button {
        CButtonControl*& button;
        const char* image;
        int id;
    };
    for (const Button& b : {Button{m_pPortal, "main_ui/right/mainui_right_2_portal_button.png", kPortalId},
                            Button{m_pStorage, "main_ui/right/mainui_right_2_storage_button.png", kStorageId}}) {
        if (!(b.button = CFactoryControl::MakeButtonControl(this, "", b.image, at, b.id, nullptr, Vec2(0, 0), 0)))
            continue;
        b.button->setTag(b.id);
        b.button->setVisible(false);
        addChild(b.button);
    }
    // The new buttons have no target until the next update finds one, and 0 makes a tap do
    // nothing.
    m_nPortalTargetId = 0;
}

// Shows the portal or the storage button for the first listed object within kPortalReach. That is
// the first in the zone's order, not the nearest. Without a player nothing is found, so both
// buttons hide and the target id becomes 0.
void CWndConvenientMenu::UpdatePortalButton() {
    CUser2D* player = CUser2D::GetActiveUser();
    CObj2D* found = nullptr;
    if (player) {
        // The portals and storage NPCs, in the zone's order, taken again only when the zone's objects
        // change: a frame then looks at them alone, not at every object of the zone.
        if (m_nPortalListChanges != CZone2D::GetObjChangeCount() || !m_bPortalListTaken) {
            // The class is tested before the cast because only movers and users have an NPC
            // function to ask for. The list keeps plain pointers between frames, so it depends on
            // the change count differing whenever an object has left the zone.
            m_vecPortalCandidates = CObjSearcher::FindVecObjByIFilter(CZone2D::GetInstance(), [](CObj2D* obj) {
                const int type = obj->GetClassType();
                if (type == CPortal::kClassType) return true;
                if (type != OBJTYPE_MOVER && type != OBJTYPE_USER) return false;
                const int service = static_cast<CMover2D*>(obj)->GetNpcFunction();
                return service == 6 || service == 9;
            });
            m_nPortalListChanges = CZone2D::GetObjChangeCount();
            // Makes the first call take the list even if the zone's count happens to equal the
            // starting value.
            m_bPortalListTaken = true;
        }
        const CVector3 at = player->GetPosition();
        for (CObj2D* obj : m_vecPortalCandidates)
            if (GetDistanceWithPoint(obj->GetPosition(), at) < kPortalReach) {
                found = obj;
                break;
            }
    }
    const bool portal = found && found->GetClassType() == CPortal::kClassType;
    if (m_pPortal) m_pPortal->setVisible(portal);
    if (m_pStorage) m_pStorage->setVisible(found && !portal);
    // The id is kept instead of the pointer, so that a tap looks the object up afresh and notices
    // if it has gone.
    m_nPortalTargetId = found ? found->GetId() : 0;
}

// Uses potions for the player outside automatic hunting. It leaves at once while the bot hunts,
// when the player is dead, and in battle match or boss raid instances. Thresholds and the choice
// of grade come from the auto-hunt settings.
void CWndConvenientMenu::AutoUsePotion() {
    if (CPlayerBot* bot = CPlayerBot::GetInstance(); bot && bot->IsAutoHunting()) return;
    CUser2D* player = CUser2D::GetActiveUser();
    if (!CCoolTime::PeekInstance() || !player || player->IsDeath()) return;
    CWorld* world = CWorld::m_pInstance;
    CZone2D* zone = world ? world->GetActZone() : nullptr;
    if (!zone) return;
    if (const CZoneInstance* instance = zone->GetZoneInstance();
        instance && (instance->IsBattleMatchInstance() || instance->IsBossRaidInstance()))
        return;
    CAIAutoHunt* hunt = CAIAutoHunt::GetInstance();
    CItem* inventory = player->GetInventory();
    if (!hunt || !inventory) return;
    const bool lowFirst = hunt->IsAbleAutoHuntFlag(AutoHuntingInfo::kLowGradeFirst);
    const AutoHuntingInfo* info = hunt->GetAutoHuntingInfo();
    // The order must agree with m_vecPotion: entry 0 is held against the HP threshold and entry 1
    // against the MP threshold. The loop stops at two entries for the same reason.
    const int thresholds[2] = {info->m_nHpPercent, info->m_nMpPercent};
    const CAttrMover* attr = player->GetAttr();
    for (size_t i = 0; i < m_vecPotion.size() && i < 2; ++i) {
        const Info_AutoUsePotion& potion = m_vecPotion[i];
        double full = attr->GetValue(potion.nFullAttr);
        // For the full attributes 8 and 9 the maximum comes from GetMaxHP and GetMaxMP instead of
        // the plain attribute value.
        if (potion.nFullAttr == 8) full = attr->GetMaxHP();
        if (potion.nFullAttr == 9) full = attr->GetMaxMP();
        // A full value of 0 gives no number, which is never at or below a threshold.
        const float percent =
            static_cast<float>(attr->GetValue(potion.nCurAttr) / static_cast<double>(static_cast<float>(full)) * 100.0);
        // With 300 of 1200 the percent is 25, so a threshold of 30 uses a potion and one of 20
        // does not. Exactly 100 is skipped even when the threshold is 100, so a full bar costs
        // nothing.
        if (percent == 100.0f || !(percent <= static_cast<float>(thresholds[i]))) continue;
        // The cooldown is held per potion kind, so a waiting HP potion does not keep the MP potion
        // back.
        if (!CCoolTime::PeekInstance()->IsTimeOut(potion.nKind)) continue;
        // The second kind -1 matches none: only potions of the record's kind.
        CItem* item = lowFirst ? inventory->FindKindLowObj(potion.nKind, -1, player->GetLevel())
                               : inventory->FindKindHighObj(potion.nKind, -1, player->GetLevel());
        // The item user is looked up only when a fitting potion was found; without either, this
        // entry is passed over.
        if (IItemUser* user = item ? CRegistered<IItemUser>::Find() : nullptr) user->UseItem(item, false, false, 0);
    }
}

IMPLEMENT_REGISTERED_SLOT(CWndConvenientMenu::StrengthenPowerHook, s_pfnStrengthenPower,
                          CWndConvenientMenu::SetStrengthenPowerHook)
IMPLEMENT_REGISTERED_SLOT(CWndConvenientMenu::AttackPowerAchievementSender, s_pfnAttackPowerAchievement,
                          CWndConvenientMenu::SetAttackPowerAchievementSender)

void CWndConvenientMenu::SetTotalAttackPower(bool quiet, int shown) {
    // The change is measured against m_nStoredAttackPower, which this method does not write
    // itself. With 1000 stored and a power of 1200 the change is 200, and a loud call announces
    // 200, or the value of shown if that is above 0. A quiet call updates the display and checks
    // achievements but opens no notice.
    CUser2D* player = CUser2D::GetActiveUser();
    if (!player) return;
    const int power = CItemWindowHooks::UserPower(player);
    const int change = power - m_nStoredAttackPower;
    // A positive shown value gets past this test even when the total has not moved, so a caller
    // can force a notice.
    if (change == 0 && shown == 0) return;
    if (m_pAttackPower) m_pAttackPower->SetTotalAttackPower(power, change);
    if (change != 0 && power != 0 && AchievementState()) CheckAttackPower(change, power);
    // An open item selection result holds the notice back just as a quiet call does.
    if (quiet || CWndItemSelectResultWindow::GetInstance()) return;
    if (StrengthenPowerHook keep = s_pfnStrengthenPower) keep(change);
    // The notice stores the total it tells.
    CWndNoticeAttackpower::OpenWindow(power, shown > 0 ? shown : change, CWndNoticeAttackpower::kCountTime,
                                      CWndNoticeAttackpower::kLifeTime);
}

// Sends one message for the first achievement that is still at status 0, in use and has a goal at
// or below the power, then stops. With goals 1000 and 2000 and a power of 1500 only the first can
// trigger it. Further ones wait for a later check.
void CWndConvenientMenu::CheckAttackPower(int, int power) {
    const CPropAchievement* table = CPropAchievement::GetInstance();
    const IAchievementState* state = AchievementState();
    const PropAchievementSubkey* list =
        table ? table->GetPropAchievementSubkey(PropAchievement::kSubKeyAttackPower) : nullptr;
    if (!list || !state) return;
    for (int id : list->ids) {
        if (state->IsStatus(id) != 0) continue;
        const PropAchievement* record = table->GetPropAchievement(id);
        if (!record || record->id == 0 || record->inUse == 0 || record->goal > power) continue;
        if (AttackPowerAchievementSender send = s_pfnAttackPowerAchievement) send();
        return;
    }
}

// Sets the total that the next change is measured from. Without a player the old total stays.
void CWndConvenientMenu::StoreCurrentAttackPower() {
    if (CUser2D* player = CUser2D::GetActiveUser()) m_nStoredAttackPower = CItemWindowHooks::UserPower(player);
}

void CWndConvenientMenu::MakePvpResultMessage(const std::string& killer, int killerRace, const std::string& victim,
                                              int victimRace) {
    if (!m_pPvpLines || !s_pfnPvpLine) return;
    // The hook is given the layer because it has to add the line there itself: nothing here does,
    // and the sort only walks that layer's children.
    plat::scene::Node* line = s_pfnPvpLine(m_pPvpLines, killer, killerRace, victim, victimRace);
    if (!line) return;
    line->setAnchorPoint(Vec2(0, 0));
    // The whole layer is centred by the width of the line just made, and all lines share that x
    // since each sits at 0 in the layer.
    m_pPvpLines->setPositionX(g_uiResolution.GetCenter().x - line->getContentSize().width * 0.5f);
    PvpResultMessageSort();
}

void CWndConvenientMenu::PvpResultMessageSort() {
    while (m_pPvpLines->getChildrenCount() > static_cast<size_t>(kMaxPvpLines))
        m_pPvpLines->removeChild(m_pPvpLines->getChildren().front(), true);
    // The newest at the top, stacked downwards from (0, 0) without a gap.
    float y = 0;
    for (plat::scene::Node* line : m_pPvpLines->getChildren()) {
        line->setPosition(0, y);
        // Each line starts where the one before it ends: heights of 20 and 24 put three lines at
        // 0, -20 and -44.
        y -= line->getContentSize().height;
    }
}

// ---- the auto-hunt button ---------------------------------------------------------------------------

void CWndConvenientMenu::CreateAutoHuntBtn() {
    // The off button is made last of the three, so its presence shows that the set has been made
    // already.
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
        // Only the off button starts visible; SetHuntBtnVisible then picks the one that fits the
        // real state.
        b.button->setVisible(b.id == kHuntOffId);
        addChild(b.button, b.z);
    }
    // The finger hint points at the full hunt's button from inside it (a zone's guide shows it).
    if (m_pHuntFull && (m_pFingerHint = CFactoryControl::MakeAnimateSprite(Gui("anisprite/ui_questcomplete_finger.bin"),
                                                                           0.2f, true, true))) {
        const Size button = m_pHuntFull->getContentSize();
        // Two thirds across and two fifths up: in a button of 90 by 90 this is (60, 36).
        m_pFingerHint->setPosition(button.width / 1.5f, button.height / 2.5f);
        m_pFingerHint->setVisible(false);
        m_pHuntFull->addChild(m_pFingerHint);
    }
    const Vec2 ct = g_hudResolution.GetCenter();
    const float bottom = static_cast<float>(g_hudResolution.GetBottom());
    // The loop goes over the addresses of the two members so that it can fill them. Both
    // animations take the same place, which works because UpdateAutoPlayIndicators shows only one
    // of them at a time.
    for (CAniSpritePack** animation : {&m_pAutoAttack, &m_pAutoMove}) {
        const char* pack =
            animation == &m_pAutoAttack ? "anisprite/main_auto_attack.bin" : "anisprite/main_auto_move.bin";
        if (!(*animation = CFactoryControl::MakeAniSpritePack(Gui(pack), 0, true, true, true))) continue;
        (*animation)->setPosition(ct.x, bottom + 195);
        (*animation)->setVisible(false);
        addChild(*animation, -1);
    }
    // Starts empty and hidden; the text is filled in while an automatic move has a distance or
    // zones to tell.
    if ((m_pDistance = CFactoryControl::MakeLabel("", Vec2(ct.x, bottom + 165), 1, 20, Vec2(0.5f, 0), false, false))) {
        m_pDistance->setVisible(false);
        addChild(m_pDistance);
    }
    if ((m_pFlashMove = CFactoryControl::MakeButtonControl(this, "", "main_ui/quest_trace/quest_quick_move.png",
                                                           Vec2(ct.x + 138, bottom + 174), kFlashMoveId, nullptr,
                                                           Vec2(0, 0), 0))) {
        m_pFlashMove->setTag(kFlashMoveId);
        m_pFlashMove->setVisible(false);
        addChild(m_pFlashMove);
        // Far to the left, over the distance label, a finger still reaches it.
        GrowTouchRectWithFRect(m_pFlashMove, 5.0f, 0.1f, 0.1f, 0.2f);
    }
}

// Called in each frame of an automatic move, so the test on the first line is what keeps it to one
// button. It takes the place of the hunt buttons, which the caller hides.
void CWndConvenientMenu::CreateAutoRunBtn() {
    if (m_pAutoRun) return;
    const Vec2 at(static_cast<float>(g_hudResolution.GetRight() - 96),
                  static_cast<float>(g_hudResolution.GetBottom() + 186));
    if (!(m_pAutoRun = CFactoryControl::MakeButtonControl(this, "", "main_ui/free_battle/ui_freebattle_03.png", at,
                                                          kAutoRunId, nullptr, Vec2(0, 0), 0)))
        return;
    m_pAutoRun->setTag(kAutoRunId);
    m_pAutoRun->setScale(1.0f);
    addChild(m_pAutoRun, -1);
}

// Called in each frame without an automatic move; Replace accepts a button that is already gone.
void CWndConvenientMenu::ClearAutoRunBtn() {
    Replace(m_pAutoRun);
}

void CWndConvenientMenu::FlashMove() {
    if (CPlayerBot* bot = CPlayerBot::GetInstance()) bot->FlashMove(false);
}

// Shows what fits the bot's state and counts on OnUpdate having hidden the indicators just before.
// Hunting is tested first, so a hunting bot shows the attack animation even if it is also on the
// move. It returns false only if HUD part 6 is blocked while there would be something to show.
bool CWndConvenientMenu::UpdateAutoPlayIndicators() {
    CPlayerBot* bot = CPlayerBot::GetInstance();
    if (!bot) return true;
    const bool blocked = CPropBlockWnd::GetInstance()->IsBlockHud(6);
    if (bot->IsAutoHunting()) {
        if (blocked) return false;
        if (m_pAutoAttack) m_pAutoAttack->setVisible(true);
        ClearAutoRunBtn();
        return true;
    }
    // Mounting counts as its own state because the bot may not report an automatic move yet while
    // it is getting on the mount.
    const bool mounting = bot->IsTryingAutoMoveRide();
    if (!bot->IsAutoMove(false) && !mounting) {
        ClearAutoRunBtn();
        return true;
    }
    if (blocked) return false;
    if (mounting) {
        // Only the flash move, while the mount's progress bar runs.
        if (m_pFlashMove && CWndProgressBar::GetInstance() && bot->IsFlashMovable()) m_pFlashMove->setVisible(true);
        return true;
    }
    const int distance = bot->GetNavDistance(), zones = bot->GetNavZoneCount();
    // With no distance and no zones left the label stays hidden, as OnUpdate left it.
    if (m_pDistance && (distance > 0 || zones > 0)) {
        // Formatted on the stack and set only when it changes: a steady walk allocates nothing.
        char text[40];
        // Two zones and 35 give "P2 35m", no zones and 35 give "35m". Two full ints with their
        // signs and the fixed letters need at most 26 characters with the end mark, so the 40
        // suffice.
        if (zones > 0)
            std::snprintf(text, sizeof text, "P%d %dm", zones, distance);
        else
            std::snprintf(text, sizeof text, "%dm", distance);
        if (m_pDistance->getString() != text) m_pDistance->setString(text);
        m_pDistance->setVisible(true);
    }
    if (m_pAutoMove) m_pAutoMove->setVisible(true);
    // The auto-run button stands where the hunt buttons are, so these have to hide as long as the
    // move lasts. SetHuntBtnVisible shows the fitting one again.
    CreateAutoRunBtn();
    for (HuntButton state : {HUNT_OFF, HUNT_FULL, HUNT_HALF})
        if (CButtonControl* button = GetHuntButton(state)) button->setVisible(false);
    if (m_pFlashMove && bot->IsFlashMovable()) m_pFlashMove->setVisible(true);
    return true;
}

// Moves a glowing particle in a circle around the hunt button while a hunt or an automatic move is
// on. The particle is made when first needed; afterwards it is hidden and shown, not made again.
void CWndConvenientMenu::AutoHuntParticlePosUpdate(float dt) {
    if (!m_bShowHuntButtons) {
        if (m_pHuntParticle) m_pHuntParticle->setVisible(false);
        return;
    }
    // A hidden off button means that another state's button or the auto-run button has taken its
    // place. A missing off button counts as active as well.
    const bool active = !(m_pHuntOff && m_pHuntOff->isVisible()) || (m_pAutoRun && m_pAutoRun->isVisible());
    if (!active) {
        if (m_pHuntParticle) m_pHuntParticle->setVisible(false);
        return;
    }
    if (!m_pHuntParticle && (m_pHuntParticle = plat::scene::ParticleMeteor::createWithTotalParticles(150))) {
        constexpr int kRgba4444 = 8;
        m_pHuntParticle->setAnchorPoint(Vec2(0.5f, 0.5f));
        // If the texture cannot be loaded, the particle keeps the one it was created with.
        if (plat::gfx::Texture2D* fire = CreateGameTexture2D(Gui("particles/fire.png").c_str(), kRgba4444))
            m_pHuntParticle->setTexture(fire);
        m_pHuntParticle->setPosition(0, 0);
        m_pHuntParticle->setPosVar(Vec2(0, 0));
        m_pHuntParticle->setLife(0.4f);
        m_pHuntParticle->setLifeVar(0);
        m_pHuntParticle->setGravity(Vec2(0, 0));
        m_pHuntParticle->setStartSize(20);
        m_pHuntParticle->setStartSizeVar(0);
        // With free positioning the particles already given off stay where they are while the
        // emitter moves on, and that draws the trail.
        m_pHuntParticle->setPositionType(plat::scene::ParticleSystem::PositionType::FREE);
        addChild(m_pHuntParticle);
    }
    if (!m_pHuntParticle) return;
    m_pHuntParticle->setVisible(true);
    // The angle grows by 2 radians per second, so a full turn takes about 3.14 seconds at any
    // frame rate.
    s_fOrbitAngle = s_fOrbitAngle + dt + dt;
    if (static_cast<double>(s_fOrbitAngle) >= 6.283185307179586) s_fOrbitAngle = 0;
    // At 0 (a turn just completed) the particle keeps its last place.
    if (s_fOrbitAngle > 0 && m_pHuntOff) {
        // The centre is the button's position plus half its scaled size: a button at (600, 186) of
        // 90 by 90 gives (645, 231). Sine on x and cosine on y start the circle at the top and run
        // it clockwise.
        const Size size = m_pHuntOff->getContentSize();
        const Vec2 centre(m_pHuntOff->getPositionX() + size.width * m_pHuntOff->getScaleX() * 0.5f,
                          m_pHuntOff->getPositionY() + size.height * m_pHuntOff->getScaleY() * 0.5f);
        m_pHuntParticle->setPosition(centre.x + kOrbitRadius * std::sin(s_fOrbitAngle),
                                     centre.y + kOrbitRadius * std::cos(s_fOrbitAngle));
    }
}

// HUNT_OFF is served by the default case. The result is null if that button could not be made, so
// callers test it.
CButtonControl* CWndConvenientMenu::GetHuntButton(HuntButton state) const {
    switch (state) {
    case HUNT_FULL: return m_pHuntFull;
    case HUNT_HALF: return m_pHuntHalf;
    default: return m_pHuntOff;
    }
}

// Reads the state from the hunt itself and so needs no argument; without a hunt object the state
// is off. When m_bShowHuntButtons is false all three buttons hide, but m_eHuntBtn still follows
// the state.
void CWndConvenientMenu::SetHuntBtnVisible() {
    CAIAutoHunt* hunt = CAIAutoHunt::m_pInstance;
    if (!hunt || !hunt->IsAutoHunting())
        m_eHuntBtn = HUNT_OFF;
    else
        m_eHuntBtn = hunt->IsAutoHuntingHalf() ? HUNT_HALF : HUNT_FULL;
    for (HuntButton state : {HUNT_OFF, HUNT_FULL, HUNT_HALF})
        if (CButtonControl* button = GetHuntButton(state))
            button->setVisible(m_bShowHuntButtons && state == m_eHuntBtn);
}

// Uses the shortcut in the riding slot after a row of checks. A Bible War debuff or an empty slot
// ends it silently, while a velocity of 0 and a running cooldown tell the player in a balloon.
void CWndConvenientMenu::Ride() {
    CSkillShortcut* panel = CSkillShortcut::GetInstance();
    CUser2D* player = CUser2D::GetActiveUser();
    if (!panel || !player) return;
    if (CPropBibleWar* bible = CPropBibleWar::GetInstance(); bible && bible->IsDebuff()) return;
    if (player->GetAttr()->GetVelocity() == 0) {
        panel->MessageBalloon(nullptr, CSkillShortcut::BALLOON_SYSTEM,
                              LocalText("현재 상태에서는 해당 기능을 사용 할 수 없습니다."), 3.0f, true);
        return;
    }
    CShortcut* ride = CShortcutManager::GetInstance()->GetAt(CShortcutManager::kRidingSlot);
    if (!ride) return;
    CPropItem* items = CPropItem::GetInstance();
    const PropItem* prop = items ? items->GetPropItem(ride->m_nValue) : nullptr;
    CCoolTime* cool = CCoolTime::PeekInstance();
    // The cooldown is looked up by the item's second kind. Without a record or a cooldown object
    // this test is passed over and the shortcut is used all the same.
    if (prop && cool && !cool->IsTimeOut(static_cast<short>(prop->itemKind2))) {
        panel->MessageBalloon(nullptr, CSkillShortcut::BALLOON_SYSTEM, LocalText("쿨 타임 중입니다"), 3.0f, true);
        return;
    }
    CSkillShortcut::UseShortcut(*ride, false);
}

// Joins the player's experience and the attribute's second counter with a slash. The tooltip is
// attached to the touch item over the experience text, so it does not open without that item. The
// popup id combines the frame and the control.
void CWndConvenientMenu::ShowExpTooltip() {
    CUser2D* player = CUser2D::GetActiveUser();
    if (!player || !m_pExpTouch) return;
    const CAttrMover* attr = player->GetAttr();
    const std::string text = NumToCommaString(static_cast<unsigned long long>(attr->GetExperience())) + " / " +
                             NumToCommaString(attr->GetSecondCounter());
    CWndTooltip::OpenWindow(MakePopupId(kFrameId, kExpTouchId), text, CRootLayer::GetInstance(), m_pExpTouch, true,
                            Vec2(0, 0), 0, 0);
}

// ---- target change -------------------------------------------------------------------------------------

void CWndConvenientMenu::CreateTargetChangeBtn() {
    if (m_pTargetChange) return;
    // At the height of the hunt buttons and 81 points to their left, since those start 96 from the
    // right edge and this one 177.
    const Vec2 at(static_cast<float>(g_hudResolution.GetRight() - 177),
                  static_cast<float>(g_hudResolution.GetBottom() + 186));
    m_pTargetChange = CFactoryControl::MakeButtonControl(this, "", "main_ui/free_battle/ui_freebattle_04.png", at,
                                                         kTargetChangeId, nullptr, Vec2(0, 0), 0);
    if (!m_pTargetChange) return;
    m_pTargetChange->setTag(kTargetChangeId);
    m_pTargetChange->SetTouchEffectBegin(3, "_particle/c_bag_click.psb");
    addChild(m_pTargetChange, -2);
}

namespace {

// Must be true before the casts to a mover or control object below, which check nothing
// themselves. A null object gives false.
bool IsMoverObject(const CObj2D* obj) {
    return obj && (obj->GetClassType() == OBJTYPE_MOVER || obj->GetClassType() == OBJTYPE_USER);
}

// Whether the mover targets the player or has just attacked it.
bool AttacksPlayer(const CMover2D* mover, const CUser2D* player) {
    return mover->GetTargetObj() == player || mover->IsAttackToActiveUser();
}

// The seven filters, in priority order: the option switch and the test of a mover.
struct TargetFilter {
    // A pointer to a member of the options, so a row names its switch and the current setting is
    // read at each search.
    bool CClientOption::*option;
    bool (*passes)(const CMover2D* mover, const CUser2D* player);
};
// The order is the priority. The second row accepts everything the first does, and the last
// everything the third does, so a wide row placed before its narrow one would leave the narrow one
// without effect.
const TargetFilter kTargetFilters[] = {
    {&CClientOption::m_targetEnemyRaceAttackMe,
     [](const CMover2D* m, const CUser2D* p) {
         return m->GetContentType() == CONTENT_PLAYER && m->GetRace() != p->GetRace() && AttacksPlayer(m, p);
     }},
    {&CClientOption::m_targetNearEnermyRace,
     [](const CMover2D* m, const CUser2D* p) {
         return m->GetContentType() == CONTENT_PLAYER && m->GetRace() != p->GetRace();
     }},
    {&CClientOption::m_targetMonsterAttackMe,
     [](const CMover2D* m, const CUser2D* p) { return m->IsMonster() && AttacksPlayer(m, p); }},
    {&CClientOption::m_targetFieldBoss,
     [](const CMover2D* m, const CUser2D*) {
         // A mover without a record cannot be ranked and fails the test.
         const PropMover* prop = m->GetPropMover();
         return prop && prop->monsterRank == 4;
     }},
    {&CClientOption::m_targetQuestMonster, [](const CMover2D* m, const CUser2D*) { return m->IsQuestTarget(); }},
    {&CClientOption::m_targetPreemptiveStrikeMonster,
     [](const CMover2D* m, const CUser2D*) { return m->IsPreemptiveStrike(); }},
    {&CClientOption::m_targetNearMonster, [](const CMover2D* m, const CUser2D*) { return m->IsMonster(); }},
};

// The filters form the outer loop, so a mover late in the list that passes an earlier filter beats
// one at the front that passes only a later filter. Within a filter the first candidate wins. Null
// comes back when no switched-on filter fits.
CCtrl2D* ByFilters(const CObjArray& candidates, const CUser2D* player) {
    CClientOption* options = CClientOption::GetInstance();
    if (!options) return nullptr;
    for (const TargetFilter& filter : kTargetFilters) {
        if (!(options->*filter.option)) continue;
        for (int i = 0; i < candidates.GetCount(); ++i) {
            CObj2D* obj = candidates.GetAt(i);
            if (!IsMoverObject(obj)) continue;
            auto* mover = static_cast<CMover2D*>(obj);
            if (filter.passes(mover, player)) return mover;
        }
    }
    return nullptr;
}

// The next player or monster after the selection, round from the nearest; nothing when the selection
// is not among them.
CCtrl2D* ByCycle(const CObjArray& candidates) {
    // Keeps the order of the candidates and leaves out movers that are neither player nor monster,
    // such as a mover that only offers a service.
    std::vector<CCtrl2D*> cycle;
    for (int i = 0; i < candidates.GetCount(); ++i) {
        CObj2D* obj = candidates.GetAt(i);
        if (!IsMoverObject(obj)) continue;
        auto* ctrl = static_cast<CCtrl2D*>(obj);
        if (ctrl->IsPlayer() || ctrl->IsMonster()) cycle.push_back(ctrl);
    }
    if (cycle.empty()) return nullptr;
    CCtrl2D* selected = CZone2D::GetSelectObj();
    if (!selected) return cycle.front();
    auto it = std::find(cycle.begin(), cycle.end(), selected);
    if (it == cycle.end()) return nullptr;
    // Among A, B and C, a selected A gives B and a selected C goes round to A. A single entry
    // gives itself.
    return ++it == cycle.end() ? cycle.front() : *it;
}

} // namespace

// Outside a hunt the filters decide, and the cycle is used only if none of them fits. During an
// automatic hunt the filters are skipped, so repeated taps step through the candidates.
void CWndConvenientMenu::TargetChange() {
    CUser2D* player = CUser2D::GetActiveUser();
    CAIAutoHunt* hunt = CAIAutoHunt::GetInstance();
    CCtrl2D* chosen = nullptr;
    if (player && hunt) {
        CObjArray candidates;
        hunt->CollectTargets(candidates, CAIAutoHunt::kDefaultRadius, true, {});
        if (!hunt->IsAutoHunting()) chosen = ByFilters(candidates, player);
        if (!chosen) chosen = ByCycle(candidates);
    }
    if (chosen) {
        // The selection is set first, so the skill panel and status bar are updated with the new
        // target in place. When nothing was chosen, the old selection stays.
        CZone2D::SetSelectObj(chosen);
        if (CSkillShortcut* panel = CSkillShortcut::GetInstance()) panel->UpdateRaceSkill();
        CTargetStatusBar::SetTarget(chosen);
    }
    // The hook is called even without a target and then receives 0, so it hears of each tap.
    if (TargetChosenHook mark = s_pfnTargetChosen) mark(chosen ? chosen->GetId() : 0);
}

// The popup opens directly below its button: with the button at 500 and a popup 300 high, the
// popup's position is 200.
void CWndConvenientMenu::OnButton_BuffPopup() {
    if (CFrameLayer* popup = OPEN_UIFRAME("CWndHudBuffPopup", 0, true, true); popup && m_pBuffPopup)
        popup->setPosition(0, m_pBuffPopup->getPositionY() - popup->getContentSize().height);
}

// Serves both buttons, since they share one target id. The control id tells them apart: the portal
// button sends the player walking to the portal, the storage button asks the NPC. In both cases
// the status bar then shows the target.
void CWndConvenientMenu::OnButton_PortalTarget(CEvent* event) {
    // The object may have left the zone since the button showed.
    CIdMgr* ids = CIdMgr::m_pInstance;
    CCtrl2D* target = ids && m_nPortalTargetId ? ids->GetObj(m_nPortalTargetId) : nullptr;
    CUser2D* player = CUser2D::GetActiveUser();
    if (!target || !player) return;
    if (event->GetControlId() == kPortalId)
        player->GetCommand()->CmdMoveForControl(target);
    else if (CNetMsgQuest* quest = CNetMsgQuest::GetInstance())
        quest->SendRequestNPC(target, true);
    CTargetStatusBar::SetTarget(target);
}

void CWndConvenientMenu::OnButtonClick(plat::core::Ref*, int id) {
    // A guide step pointing into the zone keeps the menu's buttons still.
    if (GetGuideService().IsGuideTargetTypeZone()) return;
    // The auto-run button does nothing: it falls to the hunt buttons below, which take no other id.
    static const TapRow<CWndConvenientMenu> kTaps[] = {
        {kExpTouchId, &CWndConvenientMenu::ShowExpTooltip},
        {kBuffPopupId, &CWndConvenientMenu::OnButton_BuffPopup},
        {kTargetChangeId, &CWndConvenientMenu::TargetChange},
        {kFlashMoveId, &CWndConvenientMenu::FlashMove},
        {kRideId, &CWndConvenientMenu::Ride},
        {kHelpCallId, &CWndConvenientMenu::ClickHelpCall},
        {kPortalId, &CWndConvenientMenu::OnButton_PortalTarget},
        {kStorageId, &CWndConvenientMenu::OnButton_PortalTarget},
    };
    CEvent event(id);
    // A tap that a row of the table has taken ends here; the hunt buttons have no row because they
    // need the checks below.
    if (DispatchTap(this, &event, kTaps)) return;
    // Each state's button moves the hunt on to the next; the player bot then shows the new state's.
    CPlayerBot* bot = id == kHuntOffId || id == kHuntFullId || id == kHuntHalfId ? CPlayerBot::GetInstance() : nullptr;
    if (!bot) return;
    // A fallen character does not hunt: the button only says why (stopping the hunt still works).
    if (id != kHuntHalfId && CUser2D::RefuseWhileDead()) return;
    // The states go round: off starts the full hunt, full switches to the half hunt, and half
    // stops it.
    switch (id) {
    case kHuntOffId: bot->SetAutoHunt(true); break;
    case kHuntFullId: bot->SetAutoHuntHalf(true); break;
    case kHuntHalfId: bot->SetAutoHunt(false); break;
    default: break;
    }
}

namespace {
// The player's arrival makes the ride and portal buttons.
struct CQuickMenuRelay final : IQuickMenuListener {
    void OnPlayerArrived() override {
        if (CWndConvenientMenu* menu = CWndConvenientMenu::GetInstance()) menu->CreateRideBtn();
    }
    // Not quiet and with nothing forced, so a notice opens only if the total really differs from
    // the stored one.
    void OnBattlePowerChanged() override {
        if (CWndConvenientMenu* menu = CWndConvenientMenu::GetInstance()) menu->SetTotalAttackPower(false, 0);
    }
    void OnJoinZone() override {
        if (CWndConvenientMenu* menu = CWndConvenientMenu::GetInstance()) {
            menu->RedrawSignalBars();
            menu->SetTotalAttackPower(false, 0);
            menu->CheckZoneVisibleContent(false);
        }
        // The left pane shows its chosen tab again (outside the battlefields) and the zone's tab buttons.
        if (CWndLeftPane* pane = CWndLeftPane::GetInstance()) {
            const CZone2D* zone = CZone2D::GetInstance();
            // Without a zone the id is 0, which is neither of the two excluded ones, so the tab is
            // still shown again.
            const unsigned id = zone ? zone->GetZoneId() : 0;
            if (id != 1250 && id != 1251) pane->ChangeTab();
            pane->BlockWncCheck();
        }
    }
    bool IsClickMainMenuOpen(bool ask) override {
        CWndConvenientMenu* menu = CWndConvenientMenu::GetInstance();
        // Without a menu the answer is true, so a missing quick menu does not hold the main menu
        // back.
        return !menu || menu->IsClickMainMenuOpen(ask);
    }
    void SetRideEnabled(bool enabled) override {
        CWndConvenientMenu* menu = CWndConvenientMenu::GetInstance();
        if (CButtonControl* ride = menu ? menu->GetRideButton() : nullptr) ride->SetEnabled(enabled);
    }
};

} // namespace

namespace {
// The phone row follows the device's Wi-Fi level and battery as the editions report them.
struct CPhoneStatus final : IPhoneStatusListener {
    void OnWifiLevel(int level) override {
        if (CWndConvenientMenu* menu = CWndConvenientMenu::GetInstance()) menu->SetWifiLevel(level);
    }
    void OnBatteryLevel(int level) override {
        if (CWndConvenientMenu* menu = CWndConvenientMenu::GetInstance()) menu->SetBatteryLevel(level);
    }
    void OnBatteryShown(int level) override {
        // Draws at once instead of waiting for the next frame. It touches the gauge and the label,
        // so it has to be called on the thread that runs the scene.
        if (CWndConvenientMenu* menu = CWndConvenientMenu::GetInstance()) menu->UpdateBatteryInfo(level);
    }
};

} // namespace

// ---- Installed by the floor list.
void InstallWndConvenientMenu() {
    {
        // Static because the registry keeps the relay's address after this function returns; the
        // phone status listener below is static for the same reason.
        static CQuickMenuRelay relay;
        CRegistered<IQuickMenuListener>::Set(&relay);
    }
    // The status bar's experience is drawn in the quick menu.
    CCharacterStatusBar::SetExpDrawHook([](uint64_t exp, uint64_t expMax, const std::string& text) {
        // The menu is looked up at each call, so the hook can be set before a menu exists and stay
        // set after one has gone.
        if (CWndConvenientMenu* menu = CWndConvenientMenu::GetInstance()) menu->SetExp(exp, expMax, text);
    });
    // The player bot tells the quick menu when its hunt starts or stops.
    CPlayerBot::SetHuntButtonHook([] {
        // The hook passes no state along: SetHuntBtnVisible reads it from the hunt, so the buttons
        // show what holds at the time of the call.
        if (CWndConvenientMenu* menu = CWndConvenientMenu::GetInstance()) menu->SetHuntBtnVisible();
    });
    {
        static CPhoneStatus status;
        SetPhoneStatusListener(&status);
    }
    INSTALL_RTTI_CLASS(CWndConvenientMenu);
}
