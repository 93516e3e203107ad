#include "messages/NetGame.h"
#include "net/NetGameNotice.h"
#include "shell/GuideService.h"
#include "shell/SceneHooks.h"

#include <algorithm>

#include "core/Ar.h"
#include "core/ArException.h"
#include "core/LogText.h"
#include "core/Registered.h"
#include "core/ResourcePath.h"
#include "core/StringUtil.h"
#include "data/LocalText.h"
#include "data/Project.h"
#include "data/PropMover.h"
#include "edition/ConnectManager.h"
#include "edition/TargetPublisher.h"
#include "edition/TargetSDK.h"
#include "edition/WeftLarchLocalUser.h"
#include "login/WndCharacterCreation.h"
#include "login/WndCharacterSelect.h"
#include "login/WndLoading.h"
#include "login/WndRaceSelect.h"
#include "login/WndServerIntegratedRaceSelect.h"
#include "login/WndWaitingConnection.h"
#include "messages/NetGameHooks.h"
#include "net/NetAccount.h"
#include "net/NetChatting.h"
#include "net/NetGameBase.h"
#include "net/NetLoginWindows.h"
#include "net/StoreKind.h"
#include "net/ZoneEnvironment.h"
#include "platform/scene/camera.h"
#include "platform/scene/director.h"
#include "platform/scene/scheduler.h"
#include "platform/store/secure_store.h"
#include "platform/store/user_default.h"
#include "resource/StartUpSprite.h"
#include "shell/ClientOption.h"
#include "shell/Config.h"
#include "shell/FrkISDK.h"
#include "shell/GameConfig.h"
#include "ui/FrameLayer.h"
#include "ui/RootLayer.h"
#include "ui/WndAlert.h"
#include "world/HudEvents.h"
#include "world/IdMgr.h"
#include "world/ItemRes2D.h"
#include "world/LoadManager.h"
#include "world/PlayerBot.h"
#include "world/User2D.h"
#include "world/UserAddInfo.h"
#include "world/World.h"
#include "world/Zone2D.h"
#include "world/ZoneLayer2D.h"

CNetGame g_NetGame(false);

namespace {

using netgame::Track;

} // namespace

CNetGame::CNetGame(bool) {
    Clear();
}

CNetGame::~CNetGame() = default;

void CNetGame::Clear() {
    CNetGameRequests::Clear();
    m_bFirstJoin = false;
    m_bZoneChanged = false;
    m_bQuickTransition = false;
    m_bZoneLoadFailed = false;
    m_nEnterEffect = 0;
    m_nPrevZoneId = 0;
    m_strPrevPhasingZone = "base";
    m_nChannel = 0;
}

void CNetGame::AddMessage() {
    static const CNetGameBase::HandlerRow<CNetGame> kTable[] = {
        {4103, &CNetGame::OnConnectionGame},
        {4101, &CNetGame::OnConnectionOrder},
        {4096, &CNetGame::OnCharList},
        {2732, &CNetGame::OnCreateCharResult},
        {4102, &CNetGame::OnSelectCharLoadEquipment},
        {324, &CNetGame::OnZoneEnvironment},
        {265, &CNetGame::OnJoinZone},
        {593, &CNetGame::OnChannelList},
        {264, &CNetGame::OnZonePacket},
        {772, &CNetGame::OnDeleteObj},
        {530, &CNetGame::OnCommand},
        {298, &CNetGame::OnChatTarget},
        {543, &CNetGame::OnChatNormal},
        {808, &CNetGame::OnSay},
        {3148, &CNetGame::OnSayRemote},
        {3149, &CNetGame::OnSystemRemoteMessage},
        {521, &CNetGame::OnCombatMode},
        {564, &CNetGame::OnFreezePlayer},
        {798, &CNetGame::OnModifiedAttribute},
        {799, &CNetGame::OnJoinZoneData},
        {824, &CNetGame::OnUpdateMainParam},
        {802, &CNetGame::OnExperience},
        {768, &CNetGame::OnGold},
        {767, &CNetGame::OnCoin},
        {807, &CNetGame::OnSoul},
        {766, &CNetGame::OnSapphire},
        {765, &CNetGame::OnPetPoint},
        {764, &CNetGame::OnDevilPoint},
        {763, &CNetGame::OnMileage},
        {823, &CNetGame::OnLevel},
        {861, &CNetGame::OnPromotion},
        {851, &CNetGame::OnBackStepSkill},
        {783, &CNetGame::OnSfxEffect},
        {794, &CNetGame::OnEarthQuake},
        {785, &CNetGame::OnAddBuff},
        {786, &CNetGame::OnRemoveBuff},
        {2810, &CNetGame::OnUpdateBuff},
        {2811, &CNetGame::OnEnableApplyBuff},
        {832, &CNetGame::OnProgressBar},
        {865, &CNetGame::OnUseSfx},
        {795, &CNetGame::OnForceSkill},
        {524, &CNetGame::OnSkillUpdate},
        {526, &CNetGame::OnIncActiveSkillLevel},
        {326, &CNetGame::OnIncPassiveSkillLevel},
        {289, &CNetGame::OnIncPolymorphSkillLevel},
        {322, &CNetGame::OnInitSkill},
        {282, &CNetGame::OnPvpMode},
        {866, &CNetGame::OnNavNode},
        {872, &CNetGame::OnRevivalConfirm},
        {949, &CNetGame::OnZoneInfo},
        {849, &CNetGame::OnObjDisappear},
        {371, &CNetGame::OnGuideStart},
        {586, &CNetGame::OnLevelUpFriend},
        {360, &CNetGame::OnUseCoinItem},
        {787, &CNetGame::OnRemoveCoinItem},
        {1120, &CNetGame::OnCharacterInfo},
        {1145, &CNetGame::OnFriendZone},
        {1153, &CNetGame::OnKillYou},
        {21002, &CNetGame::OnGmTool_Chat_BlockTime},
        {1600, &CNetGame::OnUseTitle},
        {1601, &CNetGame::OnCancelTitle},
        {1602, &CNetGame::OnChangeTitle},
        {1604, &CNetGame::OnTitleGet},
        {1603, &CNetGame::OnChangeTitleColor},
        {2782, &CNetGame::OnCheckUserSubsist},
        {268, &CNetGame::OnKnockback},
        {515, &CNetGame::OnMusic},
        {514, &CNetGame::OnSound},
        {2773, &CNetGame::OnTryInZoneWithParty},
        {2448, &CNetGame::OnAroundShowAvatarUpdate},
        {2449, &CNetGame::OnAroundHideLegacyUpdate},
        {2885, &CNetGame::OnFriendsBattleAttrUpdate},
        {2907, &CNetGame::OnServerTimeUpdate},
        {370, &CNetGame::OnGuildNameChange},
        {2922, &CNetGame::OnUseItemNameChange},
        {2908, &CNetGame::OnCheckVornIp},
        {2924, &CNetGame::OnEventTracking},
        {2942, &CNetGame::OnLogSyncTime},
        {2925, &CNetGame::OnBlockUser},
        {20998, &CNetGame::OnCombinationServerInfo},
        {20999, &CNetGame::OnMoveGameServer},
        {3130, &CNetGame::OnQuestionInsert},
        {3131, &CNetGame::OnQuestionSelectList},
        {3132, &CNetGame::OnQuestionSelect},
        {826, &CNetGame::OnNPCInfo},
        {855, &CNetGame::OnControllerMotion},
        {856, &CNetGame::OnTriggerActivity},
        {3174, &CNetGame::OnWeekResetProcess},
        {954, &CNetGame::OnAutoHuntFlag},
        {901, &CNetGame::OnRaceUserCount},
    };
    CNetGameBase::SetHandlers(this, kTable);
}

// ---- Certification and the waiting order ------------------------------------------------------------

// 4103 in: nothing. The greeting is answered with the publisher's account.
void CNetGame::OnConnectionGame(CAr&, CObj2D*) {
    SendConnectionGame();
}

// 4101 in: u16 waiting order
void CNetGame::OnConnectionOrder(CAr& ar, CObj2D*) {
    const int previous = m_nWaitingOrder;
    m_nWaitingOrder = ar.GetWord();
    // Admitted: the first order of the connection is 0, or the wait is over. Certification follows from
    // the chatting connection's "connected".
    if (m_nWaitingOrder == 0 && (previous == -1 || previous > 0)) {
        if (g_NetAccount.m_bCombinationMode)
            CNetChatting::GetInstance()->ConnectToChattingServer(g_NetAccount.m_strCombinationAddress,
                                                                 g_NetAccount.m_nCombinationChattingPort);
        else
            CNetChatting::GetInstance()->ConnectToChattingServer(g_NetAccount.GetGameServerAddress(),
                                                                 g_NetAccount.GetChattingServerPort());
        g_NetAccount.m_bCombinationMode = false;
        return;
    }
    if (INetLoginWindows* windows = GetNetLoginWindows()) windows->ShowWaitingOrder();
}

// ---- Characters -------------------------------------------------------------------------------------

// 4096 in: u8 count | u8 open slots | count x record | u8 open race | u8 equipment count |
//          equipment count x (u8 slot, the character's equipment block)
// record: u8 slot | string name | u64 id | u8 sex | u8 class | u16 level | u8 promotion | u32 | u32 | u8 |
//         u8 deletion pending | f64 remaining deletion time | u8 | u8 | f64 | u64 client option word |
//         i32 | u8 name state | u32 last-play stamp | i32 zone | u8 tier | u8 tier grade | u8 merge state
void CNetGame::OnCharList(CAr& ar, CObj2D*) {
    CConnectManager* manager = CConnectManager::GetInstance();
    if (m_bCharacterReset) {
        m_bCharacterReset = false;
        g_pWeftLarchLocalUser.Delete();
        if (manager) manager->ConnectTo(CONNECTTO_TITLE);
        return;
    }
    if (manager) {
        if (manager->m_bReturnToCharSelect) {
            manager->m_bReturnToCharSelect = false;
            if (manager->GetConnectedPlace() == CONNECTTO_GAME) manager->ClearConnectTo();
        } else if (manager->GetConnectedPlace() == CONNECTTO_GAME ||
                   manager->GetConnectedPlace() == CONNECTTO_COMBINATION_DONE) {
            // Back on the game server after a reconnect: straight into the world with the last slot.
            SendJoinGame(g_NetAccount.GetJoinSlot());
            return;
        }
        manager->DeleteLoginWindow();
    }
    // Back from the world to the list, the reconnect's loading window goes with the rest.
    CRootLayer* root = CRootLayer::GetInstance();
    for (const char* name : {"CWndTitleBackground", "CWndMainTitle", "CWndCharacterSelect", "CWndLoading",
                             "CWndServerIntegratedRaceSelect", "CWndServerSelect", "CWndAllServerList"})
        root->DeleteFrame(name);
    OPEN_UIFRAME("CWndCharacterSelect", 0, true, true);

    // The login that certified goes to the credential store, never to the user defaults; the password
    // only while the player keeps it ("PWCheckState", on until he turns it off).
    plat::store::SecureStore* store = plat::store::SecureStore::getInstance();
    store->setString("UserID", g_NetAccount.GetAccount());
    if (plat::store::UserDefault::getInstance()->getBoolForKey("PWCheckState", true))
        store->setString("Password", g_NetAccount.GetPassword());

    const int count = ar.GetByte();
    const int openSlots = ar.GetByte();
    std::vector<CharacterListInfo> list;
    for (int i = 0; i < count; ++i) {
        CharacterListInfo info;
        info.m_nSlot = ar.GetByte();
        info.m_strName = ar.GetString();
        info.m_idCharacter = ar.GetUInt64();
        info.m_nSex = ar.GetByte();
        info.m_nClass = ar.GetByte();
        info.m_nLevel = ar.GetWord();
        info.m_nPromotion = ar.GetByte();
        info.m_dwInfo1 = ar.GetUnsigned();
        info.m_dwInfo2 = ar.GetUnsigned();
        info.m_nInfo3 = ar.GetByte();
        info.m_nDeleteWait = ar.GetByte();
        info.m_dDeleteWaitTime = ar.GetDouble();
        info.m_nInfo4 = ar.GetByte();
        info.m_nInfo5 = ar.GetByte();
        info.m_dInfo6 = ar.GetDouble();
        const unsigned long long option = ar.GetUInt64();
        info.m_nInfo7 = ar.GetInt();
        info.m_byNameChange = ar.GetByte();
        info.m_dwLastPlay = ar.GetUnsigned();
        info.m_nWorldMap = ar.GetInt();
        info.m_byTier = ar.GetByte();
        info.m_byTierGrade = ar.GetByte();
        info.m_byIntegration = ar.GetByte();
        if (info.m_nDeleteWait == 1 && info.m_dDeleteWaitTime != 0) {
            info.m_tmDeleteWait.Set(info.m_dDeleteWaitTime, false);
        }
        if (CClientOption* options = CClientOption::GetInstance()) options->SetUInt64(option);
        if (info.m_idCharacter != 0) list.push_back(std::move(info));
    }

    const int openRace = ar.GetByte();
    CLogText::LogMobile(plat::core::kInfo, "game: character list of %zu characters, %d open slots", list.size(),
                        openSlots);
    CWndCharacterSelect* select = CWndCharacterSelect::GetInstance();
    if (select) {
        select->SetIntergrationOpenRace(openRace);
        select->AddCharacterList(list, openSlots);
    }
    if (!list.empty()) m_nFirstCharLevel = list.front().m_nLevel;

    const int equipment = ar.GetByte();
    for (int i = 0; i < equipment; ++i) {
        const int slot = ar.GetByte();
        if (select) {
            select->SerializeInfo(slot, ar);
        } else {
            // Read all the same, so that the rest of the message stays in step.
            CBag equipment;
            if (!equipment.Serialize(ar)) break;
        }
    }

    const bool allInactive =
        std::all_of(list.begin(), list.end(), [](const CharacterListInfo& info) { return info.m_byIntegration >= 2; });
    if (equipment > 0 && allInactive && openRace == 0) {
        OPEN_UIFRAME("CWndServerIntegratedRaceSelect", 0, true, true);
        if (CWndServerIntegratedRaceSelect* races = CWndServerIntegratedRaceSelect::GetInstance()) races->SetInfo(list);
    }
    if (equipment == 0) CWndCharacterSelect::OpenCharCreateWnd(0, -1);
}

// 4102 in: u8 (not used) | the character's information block
void CNetGame::OnSelectCharLoadEquipment(CAr& ar, CObj2D*) {
    CUser2D user;
    ar.GetByte();
    // The preview follows the slot even when the record is cut: what was read is shown.
    try {
        user.SerializeInfo(ar);
    } catch (CArException*) {
        CLogText::LogMobile(plat::core::kInfo, "game: the equipment record of the selected character is short");
    }
    if (CWndCharacterSelect* select = CWndCharacterSelect::GetInstance()) select->SerializeInfo(*user.GetContainer());
}

// 2732 in: bool (not used) | u64 character id | u8 slot
void CNetGame::OnCreateCharResult(CAr& ar, CObj2D*) {
    ar.GetBool();
    const unsigned long long id = ar.GetUInt64();
    const int slot = ar.GetByte();
    if (CWndCharacterCreation* creation = CWndCharacterCreation::GetInstance()) {
        g_pWeftLarchLocalUser.SetServerId(CWeftLarchLocalUser::ServerIdOf(id).c_str());
        creation->SetSlot(slot);
        SendJoinGame(slot);
        // The new character's slot is remembered under its own key, as the first slot's name.
        plat::store::UserDefault* defaults = plat::store::UserDefault::getInstance();
        defaults->setStringForKey("LastJoinSlot", "slot01");
        defaults->flush();
    }
    Track(1004, 0);
}

// ---- Handlers whose features are built elsewhere ----------------------------------------------------

// ---- Zone entry --------------------------------------------------------------------------------------

namespace {

// Queues a model to preload and the eight sounds of its record.
void QueueModel(CLoadManager* loads, int type, int index) {
    loads->AddSpriteObj(type, index, -1, -1, true);
    if (const PropCtrl* prop = prj.GetProp(type, index))
        for (unsigned short sound : prop->soundIds)
            if (sound) loads->AddSoundId(sound);
}

} // namespace

void CNetGame::InitZoneEnvironment() {
    // A guide does not outlive its zone (it counts as finished).
    GetGuideService().CancelGuide();
    if (CConnectManager* manager = CConnectManager::GetInstance()) manager->ClearConnectTo();
    if (CRootLayer* root = CRootLayer::GetInstance()) {
        root->DeleteFrame("CWndCharacterCreation");
        root->DeleteFrame("CWndCharacterSelect");
    }
    if (CIdMgr* ids = CIdMgr::m_pInstance) ids->RemoveAll();
    if (ISpeechListener* speech = CRegistered<ISpeechListener>::Find()) speech->OnClear();
    CUser2D::m_setAttackedMeUsers.clear();
    // The HUD chat box starts folded in every zone.
    if (CUserAddInfo* info = CUserAddInfo::GetInstance()) info->m_bChatBoxOpen = false;
    // An instant-move question does not outlive the zone it was asked in.
    if (CWndAlert* box = CWndAlert::GetInstance(); box && box->IsSameKey("OnFlashMove")) box->Delete();
    if (CPlayerBot* bot = CPlayerBot::m_pInstance; bot && bot->IsAutoHunting()) {
        if (CUser2D* player = CUser2D::GetActiveUser()) player->GetCommand()->CmdStop(CVector3(-1, -1, -1), -1);
        bot->SetAutoHunt(false);
    }
}

// 324 in: the zone environment (net/ZoneEnvironment.h).
void CNetGame::OnZoneEnvironment(CAr& ar, CObj2D*) {
    // A first join's zone still being made is given up: this environment names the zone to enter.
    StopZoneSteps();
    InitZoneEnvironment();
    // A toast of the zone left does not stay over the next one.
    if (CRootLayer* root = CRootLayer::PeekInstance()) root->DeleteFrame("CWndNoticeSystem");
    if (ITargetListListener* list = CRegistered<ITargetListListener>::Find()) list->OnZoneEntered();
    // The zone's particle effects are drawn with the default camera.
    if (plat::scene::Camera* camera = plat::scene::Camera::getDefaultCamera())
        FrkISDK::GetInstance()->SetDrawCamera(camera);
    ZoneEnvironment env;
    const bool whole = env.Read(ar);
    if (whole && CWorld::m_pInstance && !CWorld::m_pInstance->GetZoneInstance(static_cast<unsigned>(env.nZone))) {
        // A zone the world has no record of: the client stays where it is and the entry waits, as for a
        // zone without its file.
        CLogText::LogMobile(plat::core::kWarn,
                            "game: zone %u of the zone environment is not in the world; the entry waits", env.nZone);
        RefuseZoneEntry();
        return;
    }
    // An instance is entered with PvP off: the menu bar switches it off (and tells the server).
    if (CWorld* world = CWorld::m_pInstance; whole && world) {
        const CZoneInstance* entered = world->GetZoneInstance(static_cast<unsigned>(env.nZone));
        const CUser2D* player = CUser2D::GetActiveUser();
        if (entered && entered->IsSpecialInstance() && player && player->IsPVPMode()) NetGameMenus().SwitchOffPvpMode();
    }
    m_bFirstJoin = env.bFirstJoin;
    m_ZoneId.m_nZone = env.nZone;
    m_ZoneId.m_nSubId = env.nSubId;
    m_nEnterEffect = env.nEnterEffect;
    m_bQuickTransition = env.bQuickTransition;
    if (!whole) {
        CLogText::LogMobile(plat::core::kWarn, "game: the zone environment of zone %u is cut short", env.nZone);
        return;
    }
    if (m_bFirstJoin) {
        CGameConfig::GetInstance()->GetDisableFunctions().SetData(env.byConfigFlags);
        // The start-up lists are read once a game: a later first join (a new character, a reconnection)
        // reads them afresh rather than after themselves, where the file's placeholder would count.
        if (CStartUpSprite* lists = CStartUpSprite::GetInstance()) {
            lists->Clear();
            lists->Load(MakePath("configure/startupsprite.dat", true).c_str());
        }
    }
    m_vecPreloadMoverId.clear();
    m_vecItemEffect.clear();
    for (int id : env.vecMoverIds) {
        const PropMover* mover = CPropMover::GetInstance() ? CPropMover::GetInstance()->GetPropMover(id) : nullptr;
        if (mover && mover->ctrlKind != 0 && mover->moverKind == 1) m_vecPreloadMoverId.push_back(id);
    }
    if (CPlayerBot* bot = CPlayerBot::GetInstance())
        bot->SetNavNode(env.strNavZone, env.nNavNode, env.fNavX, env.fNavZ, env.nNavZones);
    CLoadManager* loads = CLoadManager::GetInstance();
    loads->ResetCount();
    m_nBattleSide = static_cast<unsigned>(env.nBattleSide);
    for (const auto& [type, index] : env.vecModels) QueueModel(loads, type, index);
    for (int id : m_vecPreloadMoverId) QueueModel(loads, 5, id);
    loads->AddStartUpSprite(static_cast<int>(m_ZoneId.m_nZone));
    if (!m_bFirstJoin) loads->AddUserParts();
    // What the previous zone used and this one does not name goes before this one loads.
    loads->Unload();
    const std::string& phasing = env.strPhasing;
    const float x = env.fX, z = env.fZ;
    const int direction = env.nDirection;
    const bool phasingStatus = env.bPhasingStatus;

    CWorld* world = CWorld::GetInstance();
    CZone2D* loaded = world ? world->GetActZone() : nullptr;
    m_bZoneChanged = !loaded || loaded->GetZoneId() != m_ZoneId.m_nZone;
    m_nPrevZoneId = loaded ? loaded->GetZoneId() : 0;
    m_strPrevPhasingZone = loaded ? loaded->GetCurrentPhasingZoneName() : std::string();
    if (CZoneLayer2D* layer = CZoneLayer2D::GetInstance()) layer->RemoveAllZoneObjects();

    CUser2D* player = CUser2D::GetActiveUser();
    bool takenOut = false; // the player left its zone here and holds the zone's reference
    auto takeOutPlayer = [&](CZone2D* from) {
        if (!player) return;
        player->SetDirection(direction);
        // It stands, and its equipment layers are made again where it is placed.
        player->GetCommand()->DoStop(true);
        player->ClearPartsMap();
        if (from && player->GetZone() == from) {
            from->RemoveObj(player, false, true);
            takenOut = true;
        }
        CObj2D::ClearActiveObj();
    };
    if (m_bFirstJoin || !loaded) {
        // A first join over a loaded zone: the join brings the player anew. The old one leaves the zone
        // before it goes (the zone frees what it holds), and nothing below reads it again.
        takeOutPlayer(loaded);
        if (takenOut) {
            player->DelNode();
            player->release();
        }
        // The in-game layers, the zone and its scene objects are made behind the loading window, one
        // of them a frame: made in this frame they held it for a second. The loading steps follow.
        if (!CWndLoading::GetInstance()) CFrameLayer::OpenUIFrame("CWndLoading", 0, true, true);
        const ZoneId id = m_ZoneId;
        std::vector<std::function<bool()>> steps;
        steps.emplace_back([] {
            CRootLayer* root = CRootLayer::GetInstance();
            if (root && !CZoneLayer2D::GetInstance()) {
                root->CreateIngameLayer();
                NetGameHud().MakeComingItems(root);
            }
            return true;
        });
        steps.emplace_back([this, id, phasing, x, z] {
            CWorld* world = CWorld::GetInstance();
            CZone2D* zone = world ? world->LoadZone(id.m_nZone, phasing, x, z) : nullptr;
            if (zone && zone->GetZoneInstance()) return true;
            m_bZoneLoadFailed = true;
            // The client waits at the loading window: nothing may run on a zone that is not there.
            CLogText::LogMobile(plat::core::kWarn,
                                "game: zone %u of the zone environment cannot be loaded; the entry waits", id.m_nZone);
            RefuseZoneEntry();
            return false;
        });
        steps.emplace_back([this, phasing, x, z, phasingStatus] {
            CZone2D* zone = CWorld::GetInstance()->GetActZone();
            if (CZoneLayer2D::GetInstance()) CZoneLayer2D::GetInstance()->CreateZoneObjects(true);
            FinishZoneEntry(zone, nullptr, phasing, x, z, phasingStatus);
            return true;
        });
        StartZoneSteps(std::move(steps));
        return;
    }
    CZone2D* zone = nullptr;
    if (!m_bZoneChanged) {
        zone = loaded;
        takeOutPlayer(zone);
        zone->Reset();
        zone->SetCurrentPhasingZone(phasing);
        zone->GetPhasingManager()->SetVisibleByPhasingZone(phasing);
        zone->GetCollision()->ClearCtrlCollision();
        zone->GetCollisionLow()->ClearCtrlCollision();
        if (CZoneLayer2D* layer = CZoneLayer2D::GetInstance()) layer->CreateZoneObjects(false);
    } else {
        if (CZoneLayer2D* layer = CZoneLayer2D::GetInstance(); layer && layer->GetBkgrNode())
            layer->GetBkgrNode()->removeAllChildren();
        takeOutPlayer(loaded);
        zone = world->LoadZone(m_ZoneId.m_nZone, phasing, x, z);
        if (zone && !zone->GetZoneInstance()) zone = nullptr;
        if (zone && CZoneLayer2D::GetInstance()) CZoneLayer2D::GetInstance()->CreateZoneObjects(true);
    }
    m_bZoneLoadFailed = zone == nullptr;
    if (!zone) {
        // The client waits at the loading window: nothing may run on a zone that is not there.
        CLogText::LogMobile(plat::core::kWarn,
                            "game: zone %u of the zone environment cannot be loaded; the entry waits",
                            m_ZoneId.m_nZone);
        // The player taken out of the zone that went has no zone to hold it now.
        if (takenOut) {
            player->DelNode();
            player->release();
        }
        RefuseZoneEntry();
        return;
    }
    FinishZoneEntry(zone, takenOut ? player : nullptr, phasing, x, z, phasingStatus);
}

void CNetGame::FinishZoneEntry(CZone2D* zone, CUser2D* player, const std::string& phasing, float x, float z,
                               bool phasingStatus) {
    m_bZoneLoadFailed = false;
    // An arena win window left open (its second button leaves without closing it) goes with the match's
    // zone; a lose window stays.
    if (CRootLayer* root = CRootLayer::PeekInstance(); root && root->FindFrame("CWndBattleResultWin"))
        root->DeleteFrame("CWndBattleResultWin");
    // A place outside the zone's field would be refused by the zone, and the player taken out of it
    // lost: it stands at the nearest place of the field.
    const CSizeI& field = zone->GetFieldSize();
    if (!zone->PtInField(CVector3(x, 0, z)) && field.cx > 0 && field.cy > 0) {
        const float inX = std::clamp(x, 0.0f, static_cast<float>(field.cx - 1));
        const float inZ = std::clamp(z, 0.0f, static_cast<float>(field.cy - 1));
        CLogText::LogMobile(
            plat::core::kWarn,
            "game: the entry place (%.0f, %.0f) lies outside zone %u's field of %d x %d: (%.0f, %.0f) is taken", x, z,
            zone->GetZoneId(), field.cx, field.cy, inX, inZ);
        x = inX, z = inZ;
    }
    const CVector3 position(x, 0, z);
    zone->SetPhasingStatus(phasingStatus);
    zone->GetPhasingManager()->SetVisibleByPhasingZone(phasing);
    if (player) {
        player->ApplyActiveObj();
        if (m_bZoneChanged == false) {
            player->SetPosition(position);
        } else {
            player->ApplySprite();
            player->InitPosition(position);
            player->ApplyInit();
        }
        if (!zone->AddObj(player)) {
            // The zone does not hold it (a field of no size): it goes, rather than live on in no zone.
            CLogText::LogMobile(plat::core::kWarn, "game: zone %u does not take the player: it is let go",
                                zone->GetZoneId());
            CObj2D::ClearActiveObj();
            player->DelNode();
            player->release();
        }
    }
    if (IMinimapListener* minimap = CRegistered<IMinimapListener>::Find()) minimap->OnZoneEntered(zone->GetZoneId());
    if (m_bZoneChanged) {
        CLoadManager* loads = CLoadManager::GetInstance();
        loads->SetCompleteEventLister([this](CEvent* event) { OnZoneLoadComplete(event); });
        loads->StartLoad();
    } else {
        // The same zone: the tiles around the new place are read at once, and the load is reported.
        zone->ReadBackgroundImage(static_cast<int>(x), static_cast<int>(z));
        OnZoneLoadComplete(nullptr);
    }
}

namespace {
constexpr const char* kZoneStepKey = "zone_environment_step";
} // namespace

void CNetGame::StartZoneSteps(std::vector<std::function<bool()>> steps) {
    StopZoneSteps();
    m_vecZoneSteps = std::move(steps);
    m_nZoneStep = 0;
    if (plat::scene::Director* director = plat::scene::Director::peekInstance())
        director->getScheduler()->schedule([this](float) { RunZoneStep(); }, this, 0, false, kZoneStepKey);
}

void CNetGame::StopZoneSteps() {
    m_vecZoneSteps.clear();
    m_nZoneStep = 0;
    if (plat::scene::Director* director = plat::scene::Director::peekInstance())
        if (director->getScheduler()->isScheduled(kZoneStepKey, this))
            director->getScheduler()->unschedule(kZoneStepKey, this);
}

void CNetGame::RunZoneStep() {
    if (m_nZoneStep >= m_vecZoneSteps.size()) return StopZoneSteps();
    // A step may start the next entry's steps (a 324 it led to): it runs from a copy.
    const std::function<bool()> step = m_vecZoneSteps[m_nZoneStep++];
    const size_t running = m_vecZoneSteps.size();
    const bool goOn = step();
    if (!goOn || (m_vecZoneSteps.size() == running && m_nZoneStep >= m_vecZoneSteps.size())) StopZoneSteps();
}

void CNetGame::RefuseZoneEntry() {
    m_bZoneLoadFailed = true;
    if (!CWndLoading::GetInstance()) CFrameLayer::OpenUIFrame("CWndLoading", 0, true, true);
    CWndAlert::OpenWindow(LocalText("지역 정보를 불러오지 못했습니다."), 1, nullptr);
}

void CNetGame::OnZoneLoadComplete(CEvent*) {
    SendZoneLoadComplete();
    CWorld* world = CWorld::m_pInstance;
    if (CZone2D* zone = world ? world->GetActZone() : nullptr; zone && CZoneLayer2D::GetInstance())
        CZoneLayer2D::GetInstance()->BuildZone(zone, m_bZoneChanged, m_strPrevPhasingZone, m_bQuickTransition,
                                               static_cast<int>(m_nEnterEffect));
    if (CZoneLayer2D* layer = CZoneLayer2D::GetInstance()) layer->setTouchEnabled(true);
}

// 325 out, encrypted: the 16 digest bytes as MD5 gives them, no count.
void CNetGame::SendZoneLoadComplete() {
    CWorld* world = CWorld::m_pInstance;
    CZone2D* zone = world ? world->GetActZone() : nullptr;
    if (!zone) {
        CLogText::LogMobile(plat::core::kWarn, "game: no zone is loaded; the load report is not sent");
        return;
    }
    const std::array<uint8_t, 16>& digest = zone->MakeCollisionMD5();
    CNetRequest packet(GetNetManager(), 325);
    packet.Write(digest.data(), static_cast<unsigned>(digest.size()));
    // Said only when the report went out: a closed connection drops it, and the entry never comes.
    if (packet.Send())
        CLogText::LogMobile(plat::core::kInfo, "game: zone %u loaded, digest sent", zone->GetZoneId());
    else
        CLogText::LogMobile(plat::core::kWarn,
                            "game: zone %u loaded, but the game connection is closed: no load report sent",
                            zone->GetZoneId());
}

// 265 in: u16 count of object records and the records (those of the zone packet 264).
void CNetGame::OnJoinZone(CAr& ar, CObj2D* obj) {
    // The store purchases still waiting for their verification are sent again at every entry.
    if (CConfig* config = CConfig::GetInstance(); config && config->m_eIPTarget == IP_TARGET_VORN)
        if (CTargetSDK* sdk = CTargetSDK::GetInstance()) sdk->SendProductiInfo();
    CWorld* world = CWorld::m_pInstance;
    CZone2D* zone = world ? world->GetActZone() : nullptr;
    if (!zone || m_bZoneLoadFailed || IsZoneBeingMade()) {
        CLogText::LogMobile(plat::core::kWarn, "game: join zone without a loaded zone; the entry waits");
        return;
    }
    // A new entry starts with nothing selected and the movement pad let go.
    CHudEvents::ClearTarget();
    if (IJoystickListener* pad = CRegistered<IJoystickListener>::Find()) pad->Release();
    if (ISpeechListener* speech = CRegistered<ISpeechListener>::Find()) speech->OnClear();
    // The sequence events of the zone left behind do not run in this one.
    if (auto clear = GetSceneHooks().clearSequenceEvents) clear();
    {
        // Cleared however the read ends (a refused rest throws out of it).
        struct Reading {
            bool& flag;
            explicit Reading(bool& f) : flag(f) { flag = true; }
            ~Reading() { flag = false; }
        } reading(m_bJoinZoneReading);
        OnZonePacket(ar, obj);
    }
    // The quick menu's battle power and zone check, then the buff display takes the player.
    if (IQuickMenuListener* menu = CRegistered<IQuickMenuListener>::Find()) menu->OnJoinZone();
    if (IBuffDisplayListener* buffs = CRegistered<IBuffDisplayListener>::Find())
        buffs->OnJoinZone(CUser2D::GetActiveUser());
    if (INetGameQuests* quests = CRegistered<INetGameQuests>::Find()) quests->OnJoinZone();
    NetGameMenus().OnZoneEntered(zone);
    if (ICharacterBarListener* bar = CRegistered<ICharacterBarListener>::Find()) {
        bar->OnStatusChanged();
        bar->OnPotionsChanged();
        bar->OnVipLevelChanged();
        bar->OnZoneJoined();
    }
    if (m_bFirstJoin) {
        CUser2D* player = CUser2D::GetActiveUser();
        if (player) player->SetAIInterface(2);
        if (player)
            if (CUserAddInfo* info = CUserAddInfo::GetInstance()) info->LoadQuickSlots(player->GetUserId());
        SendDisconnectLog();
        // The tutorial guides of the player's race.
        if (player) GetGuideService().Load("configure/propguide.dat", player->GetRace());
    }
    // The loading window goes with the entry; a match zone keeps its panel 3 s longer.
    if (zone->IsBattleMatchInstance() || zone->IsOneOnOneMatchInstance()) {
        if (CWndLoading* loading = CWndLoading::GetInstance()) loading->StartDelayEnd(3.0);
    } else if (CWndLoading* loading = CWndLoading::GetInstance()) {
        loading->Delete();
    }
    if (CZoneLayer2D* layer = CZoneLayer2D::GetInstance()) {
        layer->setVisible(true);
        layer->setTouchEnabled(true);
    }
    zone->PlayMusic();
    StartEntryAutoHunt(zone);
    NetGameBattleField().OnZoneEntered(zone);
    CLogText::LogMobile(plat::core::kInfo, "game: entered zone %u", zone->GetZoneId());
    netgame::JoinedZone(zone->GetZoneId(), zone->GetCurrentPhasingZoneName());
    // A granted instant move into this zone ends its arrival here; auto-move walks on to its node.
    if (CPlayerBot* bot = CPlayerBot::m_pInstance) {
        bot->OnJoinZoneAfterFlashMove();
        bot->OnJoinZone();
    }
    // The publisher's home page, asked for once after the start (the Corvatine touch to start asks again).
    if (CTargetSDK* sdk = CTargetSDK::GetInstance(); sdk && sdk->m_bOpenHomepage) {
        sdk->SendNativeCall("OnHomepage");
        sdk->m_bOpenHomepage = false;
    }
}

void CNetGame::StartEntryAutoHunt(CZone2D* zone) {
    CPlayerBot* bot = CPlayerBot::m_pInstance;
    if (!bot || !zone) return;
    const CZoneInstance* record = zone->GetZoneInstance();
    // The sanctuary and the siege dungeon are hunted through whatever brought the player in.
    if (record && (record->IsDestroyedSanctuaryInstance() || record->IsSiegeDungeon())) {
        bot->SetAutoHunt(true);
        return;
    }
    if (!zone->IsInstanceZone() || (record && record->m_nZoneKind == 3) || zone->GetZoneId() == kNoEntryHuntZone)
        return;
    if (record && (record->IsBossRaidInstance() || record->IsPartyRaidInstance() || record->IsBattleMatchInstance() ||
                   record->IsOneOnOneMatchInstance()))
        return;
    // A walk to a place, or a talk the player is in, goes on instead.
    CRootLayer* root = CRootLayer::PeekInstance();
    if (bot->IsNavNode() || (root && root->FindFrame("CWndCharacterDialog"))) return;
    bot->SetAutoCollect(false);
    bot->SetAutoHunt(true);
}

void CNetGame::OnChannelList(CAr& ar, CObj2D*) {
    m_nChannel = ar.GetByte();
    const unsigned count = ar.GetByte();
    for (unsigned i = 0; i < count; ++i) ar.GetWord();
}

namespace {

// The fresh drops the drop-position message kept, as the dropped items ask for them.
struct CFreshDrops final : IFreshDrops {
    bool TakeFreshDrop(unsigned objectId) override {
        std::vector<ItemEffect>& drops = g_NetGame.m_vecItemEffect;
        const auto found = std::find_if(drops.begin(), drops.end(),
                                        [objectId](const ItemEffect& drop) { return drop.m_dwObjId == objectId; });
        if (found == drops.end()) return false;
        drops.erase(found);
        return true;
    }
};

} // namespace

// ---- Installed by the floor list.
void InstallNetGame() {
    static CFreshDrops freshDrops;
    CRegistered<IFreshDrops>::Set(&freshDrops);
    // The game message handler is the game connection's request object, and takes the weekly reset the
    // chatting connection passes on.
    SetNetGame(&g_NetGame);
    SetChattingForward(3174, [](CAr& ar) { g_NetGame.OnWeekResetProcess(ar, nullptr); });
}
