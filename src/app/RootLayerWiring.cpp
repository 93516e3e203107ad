// The root layer's ties to the floors above the shell: its life and the steps of its main loop, the
// field's in-game layers, what its windows and keys need, and the reset of the character's state when
// the client leaves the world. Wired when its floor is installed, so that every root layer (the tests' too)
// finds them.
#include <map>
#include <string>

#include "combat/AIAutoCollect.h"
#include "combat/AIAutoHunt.h"
#include "combat/CoolTime.h"
#include "combat/ReservedTrigger.h"
#include "combat/Shortcut.h"
#include "controls/KeyReleasedManager.h"
#include "controls/ListControl.h"
#include "data/LocalText.h"
#include "dungeon/DestroyedDungeonManager.h"
#include "dungeon/GiantDungeonMgr.h"
#include "dungeon/TreasureMapMgr.h"
#include "edition/ConnectManager.h"
#include "edition/TargetSDK.h"
#include "effects/FrontEffect.h"
#include "effects/HitEffect.h"
#include "event/CampaignEventManager.h"
#include "event/EventBuffMgr.h"
#include "event/IntegrationEventChar.h"
#include "event/RewardStateReset.h"
#include "growth/PetManager.h"
#include "growth/TransForm.h"
#include "guide/GuideManager.h"
#include "guide/GuideWindows.h"
#include "guide/ZoneIntroEffect.h"
#include "hud/ComingManager.h"
#include "hud/HudWindows.h"
#include "hud/SkillShortcut.h"
#include "hud/SpeechBallonManager.h"
#include "login/LoginWindows.h"
#include "maps/HUDLayer.h"
#include "menus/WndAlramField.h"
#include "menus/WndMainMenu.h"
#include "menus/WndNoticeAttackpower.h"
#include "menus/WndReadyToFitEquip.h"
#include "menus/WndSubMenu.h"
#include "pvp/OneOnOneMatchInfo.h"
#include "quest/QuestManager.h"
#include "questwindows/QuestWindows.h"
#include "questwindows/WndCharacterDialog.h"
#include "render/ScreenEffectLayer.h"
#include "shell/FrkISDK.h"
#include "shell/SoundPlayer.h"
#include "shell/WindowLayer.h"
#include "shop/CashShopMgr.h"
#include "shop/NetMsgCashShop.h"
#include "social/ChatManager.h"
#include "social/NetMsgPartyMatch.h"
#include "social/Party.h"
#include "system/WndNoticeSystem.h"
#include "ui/FrameLayer.h"
#include "ui/RootLayer.h"
#include "world/LoadManager.h"
#include "world/PlayerBot.h"
#include "world/User2D.h"
#include "world/World.h"
#include "world/Zone2D.h"
#include "world/ZoneLayer2D.h"

namespace {

class CRootLayerFrame : public IRootLayerFrame {
public:
    void OnRootLayerMade() override { FrkISDK::GetInstance()->Reset(); }

    void OnRootLayerGoing() override {
        if (CWorld* world = CWorld::m_pInstance) world->DeleteZone();
    }

    void OnRootLayerGone() override { FrkISDK::DestroyInstance(); }

    void UpdateConnectManager() override {
        if (CConnectManager* manager = CConnectManager::GetInstance()) manager->OnUpdate();
    }

    // Every frame: which windows show, by the tutorial and reward state.
    void UpdateWindowVisiblePriority() override {
        auto show = [](CFrameLayer* window, bool visible) {
            if (window) window->setVisible(visible);
        };
        CWndCharacterDialog* dialog = CWndCharacterDialog::GetInstance();
        if (CWndGuideDialog::GetInstance()) {
            if (CHUDLayer* hud = CHUDLayer::GetInstance()) hud->setVisible(false);
            show(dialog, false);
            show(CWndReadyToFitEquip::GetInstance(), false);
            show(CWndNoticeAttackpower::GetInstance(), false);
            return;
        }
        // An item flying in keeps the NPC's talk out of its way; a guide not tied to a window keeps
        // the talk and the two prompts away.
        const CComingManager* coming = CComingManager::GetInstance();
        const CGuideManager* guide = CGuideManager::m_pInstance;
        const CGuideCondition* condition = guide ? guide->GetCurrentCondition() : nullptr;
        if (coming && coming->IsComingItem()) {
            show(dialog, false);
        } else if (condition && condition->m_nOpenFrameId == 0) {
            show(dialog, false);
            show(CWndReadyToFitEquip::GetInstance(), false);
            show(CWndNoticeAttackpower::GetInstance(), false);
        } else if (dialog) {
            show(dialog, true);
            show(CWndReadyToFitEquip::GetInstance(), false);
            show(CWndNoticeAttackpower::GetInstance(), false);
        } else {
            show(CWndReadyToFitEquip::GetInstance(), true);
            show(CWndNoticeAttackpower::GetInstance(), true);
        }
        if (CHUDLayer* hud = CHUDLayer::GetInstance()) {
            CZoneLayer2D* zone = CZoneLayer2D::GetInstance();
            hud->setVisible(zone && zone->isVisible() && !(dialog && dialog->isVisible()));
        }
    }

    // The bridge drains what the Android side queued; it is handed 0, not the frame time.
    void UpdateSDK() override {
        if (CTargetSDK* sdk = CTargetSDK::GetInstance()) sdk->OnUpdate(0.0);
    }

    void UpdateParticles(float dt) override { FrkISDK::GetInstance()->Frame(dt); }
};

class CRootLayerField : public IRootLayerField {
public:
    plat::scene::Node* MakeZoneLayer() override { return CZoneLayer2D::create(); }
    plat::scene::Node* MakeScreenEffectLayer() override { return CScreenEffectLayer::create(); }

    plat::scene::Node* MakeHUDLayer() override {
        CHUDLayer* hud = CHUDLayer::create();
        if (hud) hud->Make();
        return hud;
    }

    plat::scene::Node* GetZoneLayer() override { return CZoneLayer2D::GetInstance(); }
    plat::scene::Node* GetHUDLayer() override { return CHUDLayer::GetInstance(); }

    void OnZoneHidden() override {
        if (CSkillShortcut* panel = CSkillShortcut::GetInstance()) panel->CloseStandBySlotLayerItem();
    }

    int GetActiveZoneKind() override {
        CUser2D* user = CUser2D::GetActiveUser();
        CZone2D* zone = user ? user->GetZone() : nullptr;
        if (!zone) return -1;
        return zone->IsSpecialInstance() ? 1 : 0;
    }
};

class CRootLayerWindows : public IRootLayerWindows {
public:
    int GetGuideStepCount() override { return CGuideManager::GetInstance()->GetStepCount(); }

    void ShowBlockedWindowNotice() override {
        CWndNoticeSystem::OpenWindow(
            LocalText("현재 지역에서는 해당 기능을 사용할 수 없습니다.필드로 복귀 후 이용해 주시기 바랍니다."),
            plat::core::Color3B(255, 255, 128), 6, plat::core::Color3B(0, 0, 0), true, 3.0f, false);
    }

    void OnQuitAnswer(bool quit) override {
        if (!quit) {
            if (CTargetSDK* sdk = CTargetSDK::GetInstance()) sdk->SendNativeCall("SendMsgOnResume");
            return;
        }
        if (CUser2D* user = CUser2D::GetActiveUser())
            CNetMsgPartyMatch::GetInstance()->SendJoinPartyMatch(user->GetPartyId(), false, 0);
    }

    void OnWaitingTimedOut() override {
        if (CConnectManager* manager = CConnectManager::GetInstance()) manager->OpenDisconnectAlert();
    }

    void ScrollToListEntry(CFrameLayer* window, int controlId, int entry) override {
        if (auto* list = dynamic_cast<CListControl*>(window->getChildByTag(controlId)))
            list->ChangeScrollPosition(entry, false, true, false, true);
    }

    void ReleaseUnusedCaches() override {
        CLoadManager::ReleaseAllSprPackWithoutExclude();
        CLoadManager::ReleaseAllTextureWithoutExclude();
    }

    void OnKeyReleased(int keyCode, plat::scene::Event* event,
                       const std::map<std::string, CFrameLayer*>& frames) override {
        CKeyReleasedManager* keys = CKeyReleasedManager::GetInstance();
        if (!keys) return;
        keys->OnCheckHotKey(keyCode, event);
        keys->OnCheckCloseFrame(keyCode, event, frames);
    }
};

// Before the windows go: the running tutorial guide.
void ResetBeforeWindows() {
    if (CGuideManager* guide = CGuideManager::m_pInstance) guide->CancelGuide();
}

// After the windows went, each owner's state in this order.
void ResetAfterWindows() {
    // The zone and the player's character.
    if (CWorld* world = CWorld::GetInstance()) world->DeleteZone();
    CObj2D::ClearActiveObj();
    // The guides the character started and finished.
    CUser2D::m_guideStart.Clear();
    CUser2D::m_guideFinish.Clear();
    if (CGuideManager* guide = CGuideManager::m_pInstance) guide->Clear();
    // The in-game layers (the screen-effect layer too: the next world entry makes a new one), and
    // every child of the window layer.
    if (CZoneLayer2D* zone = CZoneLayer2D::GetInstance()) zone->removeFromParentAndCleanup(true);
    if (CScreenEffectLayer* effects = CScreenEffectLayer::GetInstance()) effects->removeFromParentAndCleanup(true);
    if (CHUDLayer* hud = CHUDLayer::GetInstance()) hud->removeFromParentAndCleanup(true);
    if (CWindowLayer* ui = CWindowLayer::GetInstance()) ui->removeAllChildrenWithCleanup(true);
    // The instances of the field windows and the in-game layers.
    CZoneIntroEffect::ClearInstance();
    CWndMainMenu::ClearInstance();
    CWndSubMenu::ClearInstance();
    CWndSubMenu::ResetUpdateClock();
    CZoneLayer2D::ClearInstance();
    CScreenEffectLayer::ClearInstance();
    CHUDLayer::ClearInstance();
    CWndAlramField::ClearInstance();
    // The music.
    CSoundPlayer::GetInstance()->StopBackgroundMusic(true);
    // The managers of the character's state: the next character starts without them (its hunt, its
    // collecting, its shortcuts and a reserved action of the last one's included).
    CPlayerBot::DestroyInstance();
    CAIAutoHunt::DestroyInstance();
    CAIAutoCollect::DestroyInstance();
    CCoolTime::DestroyInstance();
    CParty::DestroyInstance();
    CQuestManager::DestroyInstance();
    CShortcutManager::DestroyInstance();
    CReservedTrigger::DestroyInstance();
    CPetManager::DestroyInstance();
    CTransForm::DestroyInstance();
    CCampaignEventManager::DestroyInstance();
    CEventBuffMgr::DestroyInstance();
    CIntegrationEventChar::DestroyInstance();
    COneOnOneMatchInfo::DestroyInstance();
    // The floating numbers of the zone and of the enhance window.
    if (CHitEffect* numbers = CHitEffect::m_pInstance) numbers->Clear();
    if (CFrontEffect* front = CFrontEffect::m_pInstance) front->Clear();
    if (CSpeechBallonManager* ballons = CSpeechBallonManager::m_pInstance) ballons->DeleteAllMessage();
    // The cash shop's catalogue and store prices: the next shop asks for the whole catalogue again.
    if (CCashShopMgr* shop = CCashShopMgr::m_pInstance) {
        shop->ClearData();
        shop->ClearRePrice();
    }
    CNetMsgCashShop::GetInstance()->InitKey();
    // The chat line: the general type, nobody whispered to.
    if (CChatManager* chat = CChatManager::m_pInstance) {
        chat->SetChatType(0);
        chat->SetWhisperUserName("");
    }
    // The players who attacked the character.
    CUser2D::m_setAttackedMeUsers.clear();
    // The dungeon runs: the next character starts with none.
    CDestroyedDungeonManager::ClearInstance();
    CGiantDungeonMgr::ClearInstance();
    CTreasureMapMgr::ClearInstance();
    ClearRewardStates(); // the reward and event progress, the event dungeons with it
}

} // namespace

// ---- Installed by the floor list.
void InstallRootLayerWiring() {
    {
        static CRootLayerFrame frame;
        static CRootLayerField field;
        static CRootLayerWindows windows;
        CRootLayer::SetFrame(&frame);
        CRootLayer::SetField(&field);
        CRootLayer::SetWindows(&windows);
        CRootLayer::AddResetStep(CRootLayer::RESET_BEFORE_WINDOWS, &ResetBeforeWindows);
        CRootLayer::AddResetStep(CRootLayer::RESET_AFTER_WINDOWS, &ResetAfterWindows);
    }
}
