#pragma once
#include <functional>
#include <string>
#include <vector>

#include "net/NetGameRequests.h"
#include "platform/core/geometry.h"
#include "world/ZoneId.h"

class CAr;
class CEvent;
class CObj2D;
class CMover2D;
class CItem;
class CSkill;
class CUser2D;
class CZone2D;
struct QuestId;

// At most this many drop flights wait at a time; a new one beyond them drops the oldest.
constexpr size_t kMaxFreshDrops = 256;

// A field item's pending drop flight: from the dropping mover's position to where the item lands. The
// item plays its spawn model and drops the entry once it is shown.
struct ItemEffect {
    ItemEffect() = default;
    ItemEffect(unsigned id, const plat::core::Vec2& from, const plat::core::Vec2& to)
        : m_dwObjId(id), m_vFrom(from), m_vTo(to) {}
    unsigned m_dwObjId = 0;
    plat::core::Vec2 m_vFrom;
    plat::core::Vec2 m_vTo;
};

// The handler of the game server's core messages: certification and the waiting order, the character
// list and character management, zone entry, object records, the player's state, skills, buffs,
// navigation, titles and chat. One object, g_NetGame: its floor installs it as the game connection's
// request object (NetGame()), which is bound to the game connection first of all the handlers and
// registers its message table. The requests that need nothing of this floor are its base's.
//
// Handlers take the packet's archive (after the code word) and the addressed object: null for a packet
// of its own, the record's object when a zone record of 264 or 265 reaches the handler.
class CNetGame : public CNetGameRequests {
public:
    explicit CNetGame(bool unused);
    ~CNetGame() override;

    void Clear() override;
    void AddMessage() override;

    unsigned GetChannel() const { return m_nChannel; }

    // ---- Certification, waiting order and characters -----------------------------------------------
    void OnConnectionGame(CAr& ar, CObj2D* obj);
    void OnConnectionOrder(CAr& ar, CObj2D* obj);
    void OnCharList(CAr& ar, CObj2D* obj);
    void OnSelectCharLoadEquipment(CAr& ar, CObj2D* obj);
    void OnCreateCharResult(CAr& ar, CObj2D* obj);

    // ---- Zone entry ------------------------------------------------------------------------------------
    // 324: tears the previous scene down, loads the zone named (first join: with the in-game layers and
    // the loading steps), and reports the finished load with 325.
    void OnZoneEnvironment(CAr& ar, CObj2D* obj);
    // 265: the object records of the zone, then the entry is complete (the loading window goes, the
    // zone's music plays).
    void OnJoinZone(CAr& ar, CObj2D* obj);
    // Auto-hunt on entry: in the destroyed sanctuary and the siege dungeon always; in other instances
    // (not those of kind 3, nor boss and party raids, battle and one-on-one matches, nor zone 40) when
    // no walk to a place and no talk goes on, with auto-collect off.
    static constexpr int kNoEntryHuntZone = 40;
    void StartEntryAutoHunt(CZone2D* zone);
    // 593: u8 channel, u8 count, count x u16 (not kept).
    void OnChannelList(CAr& ar, CObj2D* obj);
    void InitZoneEnvironment();
    // The entry waits at the loading window with the alert: the zone asked for cannot be entered.
    void RefuseZoneEntry();
    // The loading steps' completion: 325, then the zone is open for touches.
    void OnZoneLoadComplete(CEvent* event);
    // 325: the 16 bytes of the active zone's collision digest. Nothing without an active zone (logged).
    void SendZoneLoadComplete();
    // Whether the last 324 named a zone the client could not load (it waits at the loading window).
    bool IsZoneLoadFailed() const { return m_bZoneLoadFailed; }
    // Whether a first join's zone is still being made, a piece a frame (see OnZoneEnvironment).
    bool IsZoneBeingMade() const { return !m_vecZoneSteps.empty(); }

    // ---- Object records ----------------------------------------------------------------------------
    // 264 in (and the record list of 265):
    //   u16 record count | records: u16 length (the whole record, this field included) | u16 sub-code
    //   (bit 15: the record addresses the player and has no id) | [u32 object id] | body
    // Each record's body is read from its own frame: a reader that stops early leaves the rest skipped, a
    // reader that runs past the frame is a logged short record; the next record starts where the length
    // says either way.
    void OnZonePacket(CAr& ar, CObj2D* obj);
    // 770: u8 class type | the player's login record (SerializeClient).
    void OnSerializeClient(CAr& ar, CObj2D* obj, unsigned long id);
    // 771: u8 class type | SerializeAround | movers: running command | SerializeAroundName.
    CObj2D* OnSerializeAround(CAr& ar, CObj2D* obj, unsigned long id);
    // 848: as 771, with the spawn effect.
    void OnSerializeSpawn(CAr& ar, CObj2D* obj, unsigned long id);
    // 772: no body; the object fades out over 0.25 s and goes.
    void OnDeleteObj(CAr& ar, CObj2D* obj);
    // 530 as a record: a server command the mover queues (CMsgCommand).
    void OnCommand(CAr& ar, CObj2D* obj);

    // ---- Chat, guide, navigation, information, titles and services ---------------------------------
    void SendGuideStart(int id, bool command);
    void SendGuideFinish(int id, bool finished);
    void SendNavTargetWithPoint(int zone, float x, float z, bool flag);
    void SendNavTargetToTown();
    void SendOption();
    // The bag (0 to 6) of the mover's container that holds the item; -1 for none.
    int GetItemFrom(CItem* item, CMover2D* mover);
    // The bag-full box, unless the bag's equipment tab is shown or the player asked not to see it again.
    void ShowAlertNotSlot();
    void OnShowAlertNotSlot(CEvent* event);
    void OnTryInZoneWithPartyAlram(CEvent* event);

    // ---- Handlers of the table -----------------------------------------------------------------------
    void OnChatTarget(CAr& ar, CObj2D* obj);
    void OnChatNormal(CAr& ar, CObj2D* obj);
    void OnSay(CAr& ar, CObj2D* obj);
    void OnSayRemote(CAr& ar, CObj2D* obj);
    void OnSystemRemoteMessage(CAr& ar, CObj2D* obj);
    void OnCombatMode(CAr& ar, CObj2D* obj);
    void OnFreezePlayer(CAr& ar, CObj2D* obj);
    void OnModifiedAttribute(CAr& ar, CObj2D* obj);
    void OnJoinZoneData(CAr& ar, CObj2D* obj);
    void OnUpdateMainParam(CAr& ar, CObj2D* obj);
    void OnExperience(CAr& ar, CObj2D* obj);
    void OnGold(CAr& ar, CObj2D* obj);
    void OnCoin(CAr& ar, CObj2D* obj);
    // The open windows that show the player's gold or cash follow a balance's change through these: each
    // feature registers its window's refresher when its floor is installed, and they run in that order (a
    // refresher whose window is closed does nothing).
    using CurrencyRefresher = void (*)();
    static void AddGoldRefresher(CurrencyRefresher refresher);
    static void AddCashRefresher(CurrencyRefresher refresher);
    static void AddSapphireRefresher(CurrencyRefresher refresher);
    static void UpdateGold();
    static void UpdateCash();
    static void UpdateSapphire();
    static constexpr const char* kSkillLevelUpSound = "sound_ui_cha_skill_levelup.mp3";
    // The chat line of gold spent.
    static constexpr unsigned kGoldSpentColour = 0xFFA201; // (255, 162, 1)
    // The open windows that follow the own player's level (824), registered the same way.
    static void AddLevelRefresher(CurrencyRefresher refresher);
    void OnSoul(CAr& ar, CObj2D* obj);
    void OnSapphire(CAr& ar, CObj2D* obj);
    void OnPetPoint(CAr& ar, CObj2D* obj);
    void OnDevilPoint(CAr& ar, CObj2D* obj);
    void OnMileage(CAr& ar, CObj2D* obj);
    void OnLevel(CAr& ar, CObj2D* obj);
    void OnPromotion(CAr& ar, CObj2D* obj);
    void OnBackStepSkill(CAr& ar, CObj2D* obj);
    void OnSfxEffect(CAr& ar, CObj2D* obj);
    void OnEarthQuake(CAr& ar, CObj2D* obj);
    void OnAddBuff(CAr& ar, CObj2D* obj);
    void OnRemoveBuff(CAr& ar, CObj2D* obj);
    void OnUpdateBuff(CAr& ar, CObj2D* obj);
    void OnEnableApplyBuff(CAr& ar, CObj2D* obj);
    void OnProgressBar(CAr& ar, CObj2D* obj);
    void OnUseSfx(CAr& ar, CObj2D* obj);
    void OnForceSkill(CAr& ar, CObj2D* obj);
    void OnSkillUpdate(CAr& ar, CObj2D* obj);
    // Tells the skill window a level change once the model holds it: the code it came under (526,
    // 326, 289, or 524 with level 0), the skill's id and its level. The window (growth/) registers it.
    using SkillLevelHook = void (*)(int code, int id, int level);
    static void SetSkillLevelHook(SkillLevelHook hook);
    static SkillLevelHook GetSkillLevelHook();
    void OnIncActiveSkillLevel(CAr& ar, CObj2D* obj);
    void OnIncPassiveSkillLevel(CAr& ar, CObj2D* obj);
    void OnIncPolymorphSkillLevel(CAr& ar, CObj2D* obj);
    void OnInitSkill(CAr& ar, CObj2D* obj);
    void OnPvpMode(CAr& ar, CObj2D* obj);
    void OnNavNode(CAr& ar, CObj2D* obj);
    void OnRevivalConfirm(CAr& ar, CObj2D* obj);
    void OnZoneInfo(CAr& ar, CObj2D* obj);
    void OnObjDisappear(CAr& ar, CObj2D* obj);
    void OnGuideStart(CAr& ar, CObj2D* obj);
    void OnLevelUpFriend(CAr& ar, CObj2D* obj);
    void OnUseCoinItem(CAr& ar, CObj2D* obj);
    void OnRemoveCoinItem(CAr& ar, CObj2D* obj);
    void OnCharacterInfo(CAr& ar, CObj2D* obj);
    void OnFriendZone(CAr& ar, CObj2D* obj);
    void OnKillYou(CAr& ar, CObj2D* obj);
    void OnGmTool_Chat_BlockTime(CAr& ar, CObj2D* obj);
    void OnUseTitle(CAr& ar, CObj2D* obj);
    void OnCancelTitle(CAr& ar, CObj2D* obj);
    void OnChangeTitle(CAr& ar, CObj2D* obj);
    void OnTitleGet(CAr& ar, CObj2D* obj);
    void OnChangeTitleColor(CAr& ar, CObj2D* obj);
    void OnCheckUserSubsist(CAr& ar, CObj2D* obj);
    void OnKnockback(CAr& ar, CObj2D* obj);
    void OnMusic(CAr& ar, CObj2D* obj);
    void OnSound(CAr& ar, CObj2D* obj);
    void OnTryInZoneWithParty(CAr& ar, CObj2D* obj);
    void OnAroundShowAvatarUpdate(CAr& ar, CObj2D* obj);
    void OnAroundHideLegacyUpdate(CAr& ar, CObj2D* obj);
    void OnFriendsBattleAttrUpdate(CAr& ar, CObj2D* obj);
    void OnServerTimeUpdate(CAr& ar, CObj2D* obj);
    void OnGuildNameChange(CAr& ar, CObj2D* obj);
    void OnUseItemNameChange(CAr& ar, CObj2D* obj);
    void OnCheckVornIp(CAr& ar, CObj2D* obj);
    void OnEventTracking(CAr& ar, CObj2D* obj);
    void OnLogSyncTime(CAr& ar, CObj2D* obj);
    void OnBlockUser(CAr& ar, CObj2D* obj);
    void OnCombinationServerInfo(CAr& ar, CObj2D* obj);
    void OnMoveGameServer(CAr& ar, CObj2D* obj);
    void OnQuestionInsert(CAr& ar, CObj2D* obj);
    void OnQuestionSelectList(CAr& ar, CObj2D* obj);
    void OnQuestionSelect(CAr& ar, CObj2D* obj);
    void OnNPCInfo(CAr& ar, CObj2D* obj);
    void OnControllerMotion(CAr& ar, CObj2D* obj);
    void OnTriggerActivity(CAr& ar, CObj2D* obj);
    void OnWeekResetProcess(CAr& ar, CObj2D* obj);
    void OnAutoHuntFlag(CAr& ar, CObj2D* obj);
    void OnRaceUserCount(CAr& ar, CObj2D* obj);

    std::vector<int> m_vecPreloadMoverId;
    std::vector<ItemEffect> m_vecItemEffect;
    std::string m_strPrevPhasingZone;
    unsigned m_nPrevZoneId = 0;
    unsigned m_nEnterEffect = 0;
    bool m_bFirstJoin = false;
    bool m_bZoneChanged = false;
    bool m_bQuickTransition = false;
    bool m_bZoneLoadFailed = false;
    // A first join's zone is made behind the loading window, one of these a frame (RunZoneStep); a step
    // that returns false ends the entry there. Emptied by the next 324.
    std::vector<std::function<bool()>> m_vecZoneSteps;
    size_t m_nZoneStep = 0;
    void StartZoneSteps(std::vector<std::function<bool()>> steps);
    void StopZoneSteps();
    void RunZoneStep();
    // The zone environment's end once its zone is there: the phasing, the player placed, the loading
    // steps started (or, for the same zone, the load reported at once). The player is the one taken out
    // of the zone it stood in (the entry holds its reference), or none.
    void FinishZoneEntry(CZone2D* zone, CUser2D* player, const std::string& phasing, float x, float z,
                         bool phasingStatus);
    // The join zone's records are being read: a login record may bring the player anew.
    bool m_bJoinZoneReading = false;
    unsigned m_nBattleSide = 0;
    unsigned m_nChannel = 0;
    ZoneId m_ZoneId;
    // What the last zone-join data (799) said of the zone's matches: the field boss whose result may be
    // asked for (0 none) with its alarm value, and whether the player is in a one-on-one match with the
    // match's join value (the one-on-one state takes it once it is kept).
    int m_nFieldBossIndex = 0;
    float m_fFieldBossAlarm = 0;
    bool m_bOneOnOneJoin = false;
    unsigned m_nOneOnOneValue = 0;

private:
    // The item-use effect of `item` from the mover `sourceId` on `obj` (865, 795).
    void AddUseEffect(CObj2D* obj, unsigned sourceId, int item, int argument);
    // What the own player's new level starts (824), with the skills it enabled.
    void LevelReached(int level, const std::vector<CSkill>& enabled);
};

extern CNetGame g_NetGame;
