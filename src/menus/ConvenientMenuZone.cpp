// The field quick menu's zone entry: the HUD shown again, the zone kind's windows, and the HUD elements
// the zone's block table forbids hidden.
#include "menus/WndConvenientMenu.h"

#include "combat/CoolTime.h"
#include "controls/ProgressBar.h"
#include "controls/ScrollControl.h"
#include "core/LogText.h"
#include "core/Registered.h"
#include "data/LocalText.h"
#include "data/PropBlockWnd.h"
#include "data/PropItem.h"
#include "hud/AttackPowerBaseMgr.h"
#include "hud/CharacterStatusBar.h"
#include "hud/CombatUI.h"
#include "hud/SkillShortcut.h"
#include "hud/TargetStatusBar.h"
#include "hud/UIJoystick.h"
#include "menus/TargetBuffDisplay.h"
#include "menus/WndAlramField.h"
#include "menus/WndBuffDisplay.h"
#include "menus/WndLeftPane.h"
#include "menus/WndReadyToFitEquip.h"
#include "menus/WndSubMenu.h"
#include "net/NetGameRequests.h"
#include "platform/scene/menu_item.h"
#include "platform/scene/sprite.h"
#include "shell/Resolution.h"
#include "shell/SystemNotice.h"
#include "ui/ButtonControl.h"
#include "ui/Event.h"
#include "ui/Label.h"
#include "ui/MenuEx.h"
#include "ui/RootLayer.h"
#include "ui/WndAlert.h"
#include "world/PlayerBot.h"
#include "world/Skill.h"
#include "world/User.h"
#include "world/User2D.h"
#include "world/World.h"
#include "world/Zone2D.h"
#include "world/ZoneCamera.h"
#include "world/ZoneLayer2D.h"

using plat::core::Vec2;

// The slots below stay empty until their feature registers, so the code here tests a hook before
// calling it and goes on without that feature's part.
IMPLEMENT_REGISTERED_SLOT(CWndConvenientMenu::InPartyHook, s_pfnInParty, CWndConvenientMenu::SetInPartyHook)
IMPLEMENT_REGISTERED_SLOT_GETTER(CWndConvenientMenu::ChatBoxHook, s_pfnChatBox, CWndConvenientMenu::SetChatBoxHook,
                                 CWndConvenientMenu::GetChatBoxHook)
IMPLEMENT_REGISTERED_SLOT_GETTER(CWndConvenientMenu::ZoneJoinEventsHook, s_pfnZoneJoinEvents,
                                 CWndConvenientMenu::SetZoneJoinEventsHook, CWndConvenientMenu::GetZoneJoinEventsHook)
IMPLEMENT_REGISTERED_SLOT(CWndConvenientMenu::DungeonHudHooks, s_dungeonHudHooks,
                          CWndConvenientMenu::SetDungeonHudHooks)
IMPLEMENT_REGISTERED_SLOT(CWndConvenientMenu::ChatMacroHooks, s_chatMacroHooks, CWndConvenientMenu::SetChatMacroHooks)

namespace {

// Takes a null node, so callers can pass a singleton's GetInstance() or a control that was not
// made without testing it first. A null node is skipped.
template <class T> void Show(T* node, bool visible) {
    if (node) node->setVisible(visible);
}

CZone2D* ActZone() {
    CWorld* world = CWorld::m_pInstance;
    return world ? world->GetActZone() : nullptr;
}

// The chat box belongs to another feature and is reached through its hook; null when the hook is
// not set.
plat::scene::Node* ChatBox() {
    return s_pfnChatBox ? s_pfnChatBox() : nullptr;
}

// Opens a HUD window by class name and places it; null when its feature is not there.
CFrameLayer* OpenHud(const char* name) {
    CRootLayer* root = CRootLayer::PeekInstance();
    return root ? root->OpenHUDFrame(name, true) : nullptr;
}

// Unlike OpenHud this never opens the window; null means it is not open or there is no root layer.
CFrameLayer* FindOpen(const char* name) {
    CRootLayer* root = CRootLayer::PeekInstance();
    return root ? root->FindFrame(name) : nullptr;
}

// The chat macro bar of a PvP zone: its macros go to the zone's channel, and it stands beside the chat box.
void PlaceChatMacro(CFrameLayer* macro, int kind) {
    // With no bar the hook is not called either, so the macro kind stays as it was.
    if (!macro) return;
    if (s_chatMacroHooks.setKind) s_chatMacroHooks.setKind(kind);
    // The bar's place is the chat box's position plus the offset: a chat box at (10, 20) puts it
    // at (115, 50). Without a chat box the bar keeps the position it opened with.
    if (plat::scene::Node* chat = ChatBox()) macro->setPosition(chat->getPosition() + Vec2(105, 30));
}

void DeleteIfOpen(const char* name) {
    if (CRootLayer* root = CRootLayer::PeekInstance(); root && root->FindFrame(name)) root->DeleteFrame(name);
}

// An arena match starts with the player's skills ready, all but the first two active ones (the normal
// attack and the special skill), whose cool times run on.
void EndMatchCoolTimes(CUser2D& player) {
    CSkillManager* skills = player.GetSkill();
    CCoolTime* cool = CCoolTime::GetInstance();
    if (!skills || !cool) return;
    // Starting at index 2 is what leaves the first two skills alone; with two active skills or
    // fewer the loop does nothing.
    for (int n = 2; n < skills->GetActiveLength(); ++n) {
        const CSkill* skill = skills->GetActiveSkill(n);
        const PropItem* record = skill ? skill->GetCurrentProp() : nullptr;
        // The timer is set by the record's itemKind2, not by the slot, so a slot without a skill
        // or a skill without a record has nothing to end.
        if (record) cool->SetTimer(record->itemKind2, 0);
    }
}

} // namespace

// Zone entry works in layers, and the order matters. The windows of the zone left are closed
// first, ResetZoneHud then shows the common HUD, CheckVisibleHud hides what the block table
// forbids, and OpenZoneKindWindows comes last so that what it hides, such as the minimap, is not
// shown again by the earlier steps. The bool argument is not used.
void CWndConvenientMenu::CheckZoneVisibleContent(bool) {
    CRootLayer* root = CRootLayer::PeekInstance();
    if (root) root->CloseFrameJoinZone();
    ChangeZoneVisible();
    if (root) root->CloseFrame("CWndFieldbossContribution");
    // These go before OpenZoneKindWindows runs, which may open the same window afresh for the new
    // zone, as it does with CWndBibleHudInfo.
    for (const char* hud : {"CWndSpecialDungeonIngameHud", "CWndMainEventDungeonIngameHud", "CWndVirtualDungeonTimer",
                            "CWndBibleHudInfo"})
        DeleteIfOpen(hud);
    // The event, special and virtual dungeons' HUDs are sub-windows of this menu, found by their frame ids.
    for (int frameId : {1512, 1422, 1338})
        if (CFrameLayer* dungeonHud = CFrameLayer::FindFrame(frameId)) dungeonHud->Delete();
    CUser2D* player = CUser2D::GetActiveUser();
    if (player) {
        player->SetHpBarView(false);
        if (CLabel* name = player->GetNameLabel()) name->setString(player->GetName(true));
    }
    ResetZoneHud();

    CZone2D* zone = ActZone();
    const CZoneInstance* instance = zone ? zone->GetZoneInstance() : nullptr;
    // The flag asks for one reopening of the match window. It waits through a battle match zone,
    // and through an entry without a zone instance, and is cleared once the window has been asked
    // for.
    if (instance && !instance->IsBattleMatchInstance() && m_bReopenBattleMatch) {
        DeleteIfOpen("CWndBattleMatchStart");
        if (root) root->OpenUIFrame("CWndBattleMatch", 0, true, true);
        if (player) player->SetHpBarView(false);
        m_bReopenBattleMatch = false;
    }
    CheckVisibleHud();
    CheckContentuse();
    // This must come before m_nPrevZone is renewed below, since the question about leaving the
    // party looks at the zone the player came from.
    if (instance) OpenZoneKindWindows(*instance);
    if (CWndAlramField* alarms = CWndAlramField::GetInstance()) alarms->SetBattleFieldBtn();
    // From here the number means the current zone, to be read as the previous one at the next
    // entry. Without an active zone the older number stays.
    if (zone) m_nPrevZone = zone->GetZoneId();
    if (s_pfnZoneJoinEvents) s_pfnZoneJoinEvents();
    // An offer to return from elsewhere lapses once the player has gone to another zone.
    const HelpCallHooks help = GetHelpCallHooks();
    // The hooks are kept in the help call's own slot, so they come through its getter.
    if (help.get && zone) {
        const HelpCallView call = help.get();
        // State 2 is the offer to return and nZone the zone it holds in. With nZone 5, entering
        // zone 7 hides the button and answers no, while entering zone 5 leaves the offer standing.
        if (call.nState == 2 && call.nZone != zone->GetZoneId()) {
            Show(m_pHelpCall, false);
            if (help.answerReturn) help.answerReturn(false);
        }
    }
}

// Puts the HUD in its common state without asking the block table, so nothing hidden in the last
// zone carries over. CheckVisibleHud has to follow, or elements the new zone forbids would stay in
// sight.
void CWndConvenientMenu::ResetZoneHud() {
    Show(CUIJoystick::GetInstance(), true);
    // The menu bar and its main buttons show again; the block rules below hide what the zone forbids.
    if (CWndSubMenu* bar = CWndSubMenu::GetInstance()) {
        bar->setVisible(true);
        bar->SetVisibleAndNoUpdateSubMenu(true);
    }
    // The alarm field is the exception here: it is hidden, and CheckZoneVisibleContent calls its
    // SetBattleFieldBtn later in the entry.
    Show(CWndAlramField::GetInstance(), false);
    setVisible(true);
    Show(CSkillShortcut::GetInstance(), true);
    Show(CWndLeftPane::GetInstance(), true);
    Show(m_pMiniMap, true);
    Show(m_pPowerCaption, true);
    Show(m_pAttackPower, true);
    Show(m_pBuffPopup, true);
    Show(CCharacterStatusBar::GetInstance(), true);
    Show(CCombatUI::GetInstance(), true);
    Show(m_pRide, true);
    Show(m_pTargetChange, true);
    if (CSkillShortcut* panel = CSkillShortcut::GetInstance()) panel->SetEnablePotion(true);
    Show(ChatBox(), true);
    Show(CTargetStatusBar::GetInstance(), true);
    // The state is set before the reset, so a camera state from the last zone does not carry over
    // into this one.
    if (CZoneCamera* camera = CZoneCamera::GetInstance()) {
        camera->SetCameraState(1);
        camera->ResetCamera();
    }
    Show(m_pBuffDisplay, true);
    Show(CWndTargetBuffDisplay::GetInstance(), true);
}

// The zone kinds form one chain, so the first match wins and the party question is asked only in a
// zone that is none of the kinds before it. A previous zone of 0 means no zone was entered before,
// and nothing is asked. The instance type checks at the end stand apart from the chain and also
// run in a tutorial zone.
void CWndConvenientMenu::OpenZoneKindWindows(const CZoneInstance& instance) {
    CUser2D* player = CUser2D::GetActiveUser();
    CWorld* world = CWorld::m_pInstance;
    CZone2D* zone = ActZone();
    // The race's tutorial zone has none of the zone kinds' windows.
    const bool tutorial = world && zone && player && zone->GetZoneId() == world->GetTutorialZoneId(player->GetRace());
    if (!tutorial) {
        const Vec2 rt = g_hudResolution.GetRightTop(), lt = g_hudResolution.GetLeftTop();
        if (instance.IsBibleWar()) {
            if (CFrameLayer* info = OpenHud("CWndBibleHudInfo"))
                info->setPosition(rt.x - info->getContentSize().width, rt.y - info->getContentSize().height);
            // The panel takes the minimap's corner: the menu's own minimap goes out of sight.
            Show(m_pMiniMap, false);
        } else if (instance.IsFiveBattle()) {
            // The panel's own height and a gap of 10 come off the top edge: with the top at 720
            // and a height of 100 it is placed at y 610.
            if (CFrameLayer* panel = OpenHud("CWndFiveBattleIngame"))
                panel->setPosition(lt.x + 425, lt.y - 10 - panel->getContentSize().height);
            Show(m_pMiniMap, false);
        } else if (instance.IsBattleMatchInstance()) {
            // A start window left from an earlier match is deleted first, so the one opened below
            // is new. The chat window goes as well.
            DeleteIfOpen("CWndBattleMatchStart");
            DeleteIfOpen("CWndChat");
            if (CRootLayer* root = CRootLayer::PeekInstance())
                if (CFrameLayer* start = root->OpenUIFrame("CWndBattleMatchStart", 0, true, true))
                    start->setPosition(0, 0);
            if (player) {
                EndMatchCoolTimes(*player);
                player->SetCombatMode(true, false);
            }
        } else if (m_nPrevZone != 0 && s_pfnInParty && s_pfnInParty() && world &&
                   world->IsPartyPlayInstance(static_cast<unsigned>(m_nPrevZone))) {
            // Back from a party instance: leave the party too?
            CWndAlert::OpenWindow(
                LocalText("파티를 탈퇴하시겠습니까?"), 3,
                [](CEvent* event) {
                    // Leaving is sent as a chat command. Another button or a null event sends
                    // nothing, and the player stays in the party.
                    if (event && event->GetControlId() == CWndAlert::ALERT_YES) NetGame().SendChat("/파티탈퇴");
                },
                300, 144, false, true, false, 0);
        }
    }
    // The dungeons that hunt by themselves.
    CPlayerBot* bot = CPlayerBot::GetInstance();
    if (instance.GetInstanceType() == 22) {
        // The HUD and the hunting do not depend on each other: the bot starts even when no hook
        // makes the HUD.
        if (s_dungeonHudHooks.createSpecialHud) s_dungeonHudHooks.createSpecialHud();
        if (bot) bot->SetAutoHunt(true);
    }
    if (instance.GetInstanceType() == 23 && s_dungeonHudHooks.createVirtualHud) s_dungeonHudHooks.createVirtualHud();
    if (instance.GetInstanceType() == 27) {
        // The HUD is made as a sub-window of this menu, which is why the next zone entry also
        // looks for it by frame id. Unlike type 22, hunting starts only if the HUD could be made.
        if (CFrameLayer* hud = CFrameLayer::CreateSubFrame("CWndMainEventDungeonIngameHud", this, true)) {
            if (s_dungeonHudHooks.fillEventHud) s_dungeonHudHooks.fillEventHud(hud);
            if (bot) bot->SetAutoHunt(true);
        }
    }
}

// Runs before the common HUD is reset and sets up the HUDs of boss dungeons, battlefields, sieges
// and territory wars. Without a zone instance it changes nothing, so what was open stays open.
void CWndConvenientMenu::ChangeZoneVisible() {
    CZone2D* zone = ActZone();
    const CZoneInstance* instance = zone ? zone->GetZoneInstance() : nullptr;
    if (!instance) return;
    const int number = zone->GetZoneId();
    // The dungeons fought to the last monster carry the boss-dungeon HUD; any other instance zone drops it.
    const DungeonHudHooks& huds = s_dungeonHudHooks;
    // All three hooks are required together, so a HUD is not created unless it can also be
    // detected and removed again.
    if (huds.bossHudExists && huds.createBossHud && huds.removeBossHud) {
        const bool bossDungeon = instance->IsDestroyedSanctuaryInstance() || instance->IsGiantDungeonInstance() ||
                                 instance->IsSiegeDungeon() || number == 1222;
        // A HUD that already exists is kept when one boss dungeon leads to another; then neither a
        // second HUD is made nor the bot touched.
        if (bossDungeon && !huds.bossHudExists()) {
            CPlayerBot* bot = CPlayerBot::GetInstance();
            // Automatic moving is turned off before hunting is turned on below, so a walk begun in
            // the last zone does not go on here.
            if (bot) bot->SetAutoMove(false);
            CRootLayer* root = CRootLayer::PeekInstance();
            // The hook only makes the HUD; it shows up through the root layer, which takes it as a
            // HUD frame. Hunting is turned on even if no HUD came back.
            if (CFrameLayer* hud = huds.createBossHud(); hud && root) root->AddHUDFrame(hud);
            if (bot) bot->SetAutoHunt(true);
        } else if (!bossDungeon) {
            huds.removeBossHud();
        }
    }
    // Zones 1250 and 1251 are the battlefields. The ranking, the war information and the chat
    // macro bar are opened here, and the entry window is closed.
    if (number == 1250 || number == 1251) {
        const Vec2 ct = g_hudResolution.GetCenter();
        CFrameLayer* ranking = OpenHud("CWndBattleFieldRanking");
        // The in-war HUD at the HUD area's top right.
        if (CFrameLayer* info = OpenHud("CWndBattleFieldInfo"))
            info->setPosition(static_cast<float>(g_hudResolution.GetRight()) - info->getContentSize().width - 10,
                              static_cast<float>(g_hudResolution.GetTop()) - info->getContentSize().height - 50);
        PlaceChatMacro(OpenHud("CWndBattleFieldChatMacro"), kChatMacroBattleField);
        if (ranking) ranking->setPosition(static_cast<float>(g_hudResolution.GetLeft()), ct.y - 90);
        DeleteIfOpen("CWndBattleField");
        Show(CWndAlramField::GetInstance(), false);
    } else {
        for (const char* window : {"CWndBattleFieldRanking", "CWndBattleFieldInfo", "CWndBattleFieldNotice"})
            DeleteIfOpen(window);
        Show(CWndAlramField::GetInstance(), false);
    }
    if (instance->IsSiege()) {
        // Only the siege's fighters (siege types 1 and 3) who can be seen get the bar.
        const int siegeType = User::GetSiegeType();
        // Opening the bar is limited to visible fighters, but the two lines after this run for
        // whoever is in the siege.
        if ((siegeType == 1 || siegeType == 3) && !User::IsInvisible()) OpenHud("CWndBattleFieldChatMacro");
        if (s_chatMacroHooks.clearSiegeChat) s_chatMacroHooks.clearSiegeChat();
        // Found rather than opened, so a player who was not given the bar above does not get one
        // here; PlaceChatMacro ignores the null.
        PlaceChatMacro(FindOpen("CWndBattleFieldChatMacro"), kChatMacroSiege);
    }
    CPropBlockWnd* blocks = CPropBlockWnd::GetInstance();
    if (instance->IsAgitWar()) {
        CFrameLayer* macro = OpenHud("CWndBattleFieldChatMacro");
        PlaceChatMacro(macro, kChatMacroTerritoryWar);
        // The flag and the strip are both set: the strip goes out of sight at once, and the flag
        // holds the wish for later. In other zones only the flag is turned back on, and the strip
        // is not touched here.
        blocks->m_bHudNoticeVisible = false;
        if (IHudNoticeStrip* strip = GetHudNoticeStrip()) strip->SetVisible(false);
        // Here the bar is opened and given its kind and place first and then hidden for an
        // invisible player, whereas the siege does not open it for one.
        if (macro && User::IsInvisible()) macro->setVisible(false);
    } else {
        blocks->m_bHudNoticeVisible = true;
    }
}

// Turns the block table into visibility. An entry can act in two ways: through the frame id of a
// window of its own, and through SetElementVisible for controls that are parts of other windows.
// Without an active zone nothing changes.
void CWndConvenientMenu::CheckVisibleHud() {
    if (!ActZone()) return;
    CPropBlockWnd* blocks = CPropBlockWnd::GetInstance();
    for (const auto& [element, record] : blocks->GetHudEntries()) {
        // Entries numbered 0 or below are not HUD elements and are passed over.
        if (element <= 0) continue;
        const bool visible = !blocks->IsBlockHud(element);
        if (record.nFrameId > 0)
            if (CFrameLayer* window = CFrameLayer::FindFrame(record.nFrameId)) window->setVisible(visible);
        SetElementVisible(element, visible);
    }
}

// Maps an element number of the block table to the controls it governs. Some cases set nodes, some
// only set a flag that is read elsewhere, and some only act when the element is visible. A number
// without a case is ignored.
void CWndConvenientMenu::SetElementVisible(int element, bool visible) {
    CSkillShortcut* panel = CSkillShortcut::GetInstance();
    CPropBlockWnd* blocks = CPropBlockWnd::GetInstance();
    CWndSubMenu* bar = CWndSubMenu::GetInstance();
    CWndLeftPane* pane = CWndLeftPane::GetInstance();
    switch (element) {
    case 1:
        Show(CCharacterStatusBar::GetInstance(), visible);
        Show(m_pPowerCaption, visible);
        Show(m_pAttackPower, visible);
        Show(m_pBuffDisplay, visible);
        Show(m_pBuffPopup, visible);
        break;
    case 2: Show(CTargetStatusBar::GetInstance(), visible); break;
    case 3:
        if (CZone2D* zone = ActZone()) zone->SetNameView(visible);
        break;
    case 7:
        for (plat::scene::Sprite* bar : m_pSignal) Show(bar, visible);
        Show(m_pNetworkLabel, visible);
        Show(m_pBatteryGauge, visible);
        Show(m_pBatteryLabel, visible);
        Show(m_pExpLabel, visible);
        Show(m_pExpTouch, visible);
        // The per-frame bars follow the level only where the zone lets them show.
        if (visible) RedrawSignalBars();
        break;
    case 8: Show(ChatBox(), visible); break;
    case 9:
        // Buttons 201 and 158 also answer to elements 10 and 11, so for them the element handled
        // last decides.
        if (bar)
            for (int id : {201, 197, 199, 158}) Show(bar->GetButton(id), visible);
        // Button 220 is only ever shown by this element; a block leaves it as it is.
        if (bar && visible) Show(bar->GetButton(220), true);
        break;
    case 10:
        if (bar) Show(bar->GetButton(201), visible);
        break;
    case 11:
        if (bar) Show(bar->GetButton(158), visible);
        break;
    case 12: Show(m_pRide, visible); break;
    case 14:
        if (panel) Show(panel->GetPotionPaneButton(), visible);
        break;
    case 15: Show(m_pTargetChange, visible); break;
    case 16: SetShowHuntButtons(visible); break;
    case 17:
        if (panel) panel->UpdateOutrageSkill(visible, false);
        break;
    case 18:
        // The race-skill slots: the icon and frame buttons of slots 8 and 9. An empty slot's icon (the
        // panel makes it clear and hidden) stays out of the way.
        if (panel)
            for (int slot : {8, 9}) {
                plat::scene::MenuItemImage* icon = panel->GetIconButton(slot);
                // Hiding applies whatever the opacity, but showing needs an opacity above 0: an
                // icon at 0 stays hidden while its frame button still appears.
                if (icon && (!visible || icon->getOpacity() > 0)) icon->setVisible(visible);
                Show(panel->GetFrameButton(slot), visible);
            }
        break;
    case 19:
        if (panel) Show(panel->GetStrip(), visible);
        Show(m_pBackTouch, visible);
        if (panel) Show(panel->GetBackTouchMenu(), visible);
        break;
    case 20: Show(CCombatUI::GetInstance(), visible); break;
    case 21:
        if (!bar) break;
        // The two buttons are shown first and the update calls follow, so whatever those decide
        // comes last. The updates run for a blocked element too.
        if (visible)
            for (int id : {19, 57}) Show(bar->GetButton(id), true);
        bar->OnUpdatePunitiveforceTime();
        bar->OnUpdateFieldBossTime();
        bar->OnUpdateEventPopUp();
        bar->OnUpdateBibleWarTime();
        break;
    // Only the flag changes. ChangeZoneVisible sets the same flag earlier in the zone entry, so
    // this element, when listed, has the last word.
    case 22: blocks->m_bHudNoticeVisible = visible; break;
    case 23: Show(CWndReadyToFitEquip::GetInstance(), visible); break;
    case 25: Show(CUIJoystick::GetInstance(), visible); break;
    case 27: blocks->m_bOtherPetsVisible = visible; break;
    case 28:
        // The looting control has no accessor and is fetched from the combat UI by its tag; a
        // missing child is skipped by Show.
        if (CCombatUI* combat = CCombatUI::GetInstance()) Show(combat->getChildByTag(CCombatUI::kLootingId), visible);
        break;
    case 30:
        // The element may hide the help call, never bring it back.
        if (m_pHelpCall && m_pHelpCall->isVisible()) m_pHelpCall->setVisible(visible);
        break;
    case 31:
        // The pane is told to check for itself, whether the element is visible or not.
        if (pane) pane->BlockWncCheck();
        break;
    case 32: blocks->m_bMyPetVisible = visible; break;
    case 33:
        // A block does nothing here, and the same holds for the target in the next case; only an
        // allowed element makes the pane act.
        if (pane && visible) pane->ShowParty();
        break;
    case 34:
        if (pane && visible) pane->ShowTarget();
        break;
    case 35:
        if (bar) bar->UpdateVisibleTransformRedrawBtn();
        break;
    default: break;
    }
}

// Where use of content 3 is blocked, the player is taken off the mount. Where it is allowed
// nothing happens, so the player is not put on one.
void CWndConvenientMenu::CheckContentuse() {
    if (!ActZone()) return;
    if (CPropBlockWnd::GetInstance()->IsBlockContentsUseIndex(3))
        if (CPlayerBot* bot = CPlayerBot::GetInstance()) bot->Ride(false);
}

// Shows or hides the main HUD as a whole, without asking the block table. It covers fewer parts
// than ResetZoneHud and leaves the camera and the zone windows alone.
void CWndConvenientMenu::SetVisibleUI(bool visible) {
    Show(CUIJoystick::GetInstance(), visible);
    Show(CWndSubMenu::GetInstance(), visible);
    setVisible(visible);
    Show(CSkillShortcut::GetInstance(), visible);
    Show(CCharacterStatusBar::GetInstance(), visible);
    Show(CCombatUI::GetInstance(), visible);
    Show(CWndLeftPane::GetInstance(), visible);
    Show(ChatBox(), visible);
    Show(CTargetStatusBar::GetInstance(), visible);
    if (CZoneLayer2D* layer = CZoneLayer2D::GetInstance()) layer->SetSelectedVisible(visible);
    // The alarm field is hidden in both directions, so showing the HUD again does not bring it
    // back.
    Show(CWndAlramField::GetInstance(), false);
}

// Tells whether the main menu may open in this zone. The argument does not change the answer; it
// only decides whether a refusal is explained to the player by a notice.
bool CWndConvenientMenu::IsClickMainMenuOpen(bool ask) {
    CZone2D* zone = ActZone();
    const CZoneInstance* instance = zone ? zone->GetZoneInstance() : nullptr;
    CWorld* world = CWorld::m_pInstance;
    // No zone or no instance counts as closed. The test also guards the calls below, since an
    // instance here means the zone is there too.
    bool open = instance != nullptr;
    if (open)
        open =
            !(instance->IsInfinityTowerInstance() || instance->IsDestroyedSanctuaryInstance() ||
              instance->IsSiegeDungeon() || instance->IsOneOnOneMatchInstance() || instance->IsBattleFieldInstance() ||
              instance->IsIntroInstance() || (world && zone->GetZoneId() == world->GetTutorialZoneId(0)));
    if (!open && ask)
        ShowSystemNotice(LocalText("해당 기능은 지금 사용할 수 없습니다."), plat::core::Color3B(255, 255, 128), 6,
                         plat::core::Color3B(0, 0, 0), true, 0.5f, false);
    return open;
}
