#pragma once
#include <string>

#include "core/Geometry.h"
#include "data/QuestId.h"

class CQuest;

// The driver of the player's automatic play: it switches auto-hunting and auto-collecting (the work of
// CAIAutoHunt and CAIAutoCollect) and owns auto-move, the walk of the player's character toward a
// navigation node the server resolves for it (343, 344, 266, 267 out; 866 back). On arrival it talks
// to the NPC at the node or uses the control there, and may start hunting or collecting for the quest
// that sent the player there; long walks mount the ride first. The instant move to the same targets
// (290 out, 372 back) lives here too. The zone layer runs OnUpdate once in every three of its updates.
//
// Instant move request 290 (sent by CNetMsgMovePosition):
//   kind 0 position:    u8 0 | bool true | u16 zone | f32 x | f32 z | bool false
//   kind 2 quest:       u8 2 | bool true | u16 category | u16 index | u8 quest state
//   kind 4 local quest: u8 4 | bool true | u16 zone | u16 monster
// Answer 372: u8 bits (0 move granted, 1 arrived at the target) | str NPC character key at the target.
class CPlayerBot {
public:
    // The node and the monster node as values, for the game connection's readers.
    struct NavNode {
        std::string strName;
        unsigned nId = 0;
        float fX = 0;
        float fZ = 0;
        int nZoneCount = 0;
    };
    struct NavMonNode {
        int nZone = 0;
        float fX = 0;
        float fZ = 0;
    };

    // Instant-move request kinds.
    static constexpr int kFlashMovePosition = 0;
    static constexpr int kFlashMoveQuest = 2;
    static constexpr int kFlashMoveLocalQuest = 4;
    static constexpr int kFlashMoveTicket = 5364;
    static constexpr int kFlashMoveCashItem = 9;

    static CPlayerBot* GetInstance();
    static void DestroyInstance();
    static void ClearInstance();

    // The quick menu shows the hunt button as the bot starts and stops hunting; it sets this hook.
    using HuntButtonHook = void (*)();
    static void SetHuntButtonHook(HuntButtonHook pfnHook);

    void Reset();

    // ---- navigation targets ------------------------------------------------------------------------
    void SetNavNode(const std::string& key, unsigned id, float x, float z, int zones);
    void SetNavNode(const std::string& key, unsigned id, const CVector3& position, int zones) {
        SetNavNode(key, id, position.x, position.z, zones);
    }
    void ClearNavNode();
    void SetNavQuest(const QuestId& quest) {
        m_navQuest = quest;
        m_nNavLocalQuest = 0;
    }
    void SetNavQuest(int category, int index) { SetNavQuest(QuestId(category, index)); }
    void SetNavLocalQuest(int id) {
        m_nNavLocalQuest = id;
        m_navQuest = QuestId();
    }
    void ClearNavQuest() {
        m_navQuest = QuestId();
        m_nNavLocalQuest = 0;
    }
    void SetNavMonNode(int zone, float x, float z);
    void ClearNavMonNode();
    bool IsNavNode() const { return m_dwNavNodeId != 0 || m_vNavPos.x != 0 || m_vNavPos.z != 0; }
    bool IsNavMonNode() const { return m_nNavMonZone != 0 || m_vNavMonPos.x != 0 || m_vNavMonPos.z != 0; }
    bool IsNavQuestNode() const { return !m_navQuest.IsEmpty(); }
    bool IsSameNavQuest(const QuestId& quest) const { return m_navQuest == quest; }
    bool IsSameNavQuest(int category, int index) const { return IsSameNavQuest(QuestId(category, index)); }
    const QuestId& GetNavQuest() const { return m_navQuest; }
    int GetNavLocalQuest() const { return m_nNavLocalQuest; }
    const std::string& GetNavNpcKey() const { return m_strNavNpcKey; }
    unsigned GetNavNodeId() const { return m_dwNavNodeId; }
    const CVector3& GetNavPos() const { return m_vNavPos; }
    NavNode GetNavNode() const { return {m_strNavNpcKey, m_dwNavNodeId, m_vNavPos.x, m_vNavPos.z, m_nNavZoneCount}; }
    NavMonNode GetNavMonNode() const { return {m_nNavMonZone, m_vNavMonPos.x, m_vNavMonPos.z}; }
    void SetNavDistanceTarget(int distance) { m_nNavDistance = distance; }
    int GetNavDistance() const { return m_nNavDistance; }
    void SetNavZoneCount(int count) { m_nNavZoneCount = count; }
    int GetNavZoneCount() const { return m_nNavZoneCount; }
    CQuest* GetCurrentQuest() const { return m_pCurrentQuest; }
    // The quest object goes: the driver stops pointing at it.
    void ForgetQuest(const CQuest* quest) {
        if (m_pCurrentQuest == quest) m_pCurrentQuest = nullptr;
    }

    // ---- auto modes --------------------------------------------------------------------------------
    void SetAutoMove(bool on);
    bool IsAutoMove(bool questOnly = false) const { return m_bAutoMove && (!questOnly || IsNavQuestNode()); }
    bool AutoMove(bool mounted);
    bool OnNavTarget(const std::string& key, unsigned id, float x, float z);
    void OnArrival(const std::string& key, unsigned id, float x, float z);
    void OnJoinZone();
    void SetAutoHunt(bool on);
    void SetAutoHuntHalf(bool on);
    bool IsAutoHunting() const;
    void SetAutoCollect(bool on);
    bool IsAutoCollect() const;
    void SetAutoCollectQuest(CQuest* quest);
    void SetArrivalAutoHuntingMode(bool on) {
        m_bArrivalAutoHunting = on;
        if (on) m_bArrivalAutoCollecting = false;
    }
    bool IsArrivalAutoHuntingMode() const { return m_bArrivalAutoHunting; }
    void SetArrivalAutoCollectingMode(bool on) {
        m_bArrivalAutoCollecting = on;
        if (on) m_bArrivalAutoHunting = false;
    }
    bool GetArrivalAutoCollectingMode() const { return m_bArrivalAutoCollecting; }
    bool ArrialvalAutoHuntSet(const QuestId& quest);
    bool IsArrivalAutoMove() const { return m_bArrivalAutoMove; }
    void StopAllAuto();
    void SetActiveUserStickAction(bool on) { m_bStickAction = on; }
    void SetActiveUserClickAction(bool on) { m_bClickAction = on; }
    bool IsActiveUserStickAction() const { return m_bStickAction; }
    bool IsActiveUserClickAction() const { return m_bClickAction; }
    bool IsActiveUserAction() const;
    bool Ride(bool mount);
    bool IsRiding() const;
    int GetRideSkillIndex() const;
    void OnUpdate(float dt);
    void UpdateNavDistance();
    void SetAutoMoveTraceQuest(bool on) { m_bAutoMoveTraceQuest = on; }
    bool IsAutoMoveTraceQuest() const { return m_bAutoMoveTraceQuest; }
    bool IsTryingAutoMoveRide() const { return m_bTryingAutoMoveRide; }
    void SetShowAutoHuntingLog(bool on) { m_bShowAutoHuntingLog = on; }
    bool IsShowAutoHuntingLog() const { return m_bShowAutoHuntingLog; }
    // Whether auto-hunting stops while the player talks to an NPC (on from the start).
    void SetStopAutoHuntInTalk(bool on) { m_byStopAutoHuntInTalk = on ? 1 : 0; }
    bool IsStopAutoHuntInTalk() const { return m_byStopAutoHuntInTalk != 0; }
    bool IsRidePending() const { return m_bRidePending; }
    const std::string& GetAutoMoveTitle() const { return m_strAutoMoveTitle; }
    // The revive kind the player sent last (0 at the revival point, 1 at once).
    void SetLastReviveKind(int kind) { m_nReviveKind = kind; }
    int GetLastReviveKind() const { return m_nReviveKind; }
    // Complete but without a caller.
    void OnAutoHunt(bool on);
    void SetCheckWithAutoCollect(unsigned flag);

    // ---- instant moves -----------------------------------------------------------------------------
    bool IsFlashMovable();
    void FlashMove(bool free);
    bool FastCashMoveQuest(const QuestId& quest);
    bool FastCashMoveLocalQuest(int localQuest);
    bool FastCashMoveMap(int zone, float x, float z);
    void FastInstantMoveResult();
    // The answer 372 (bit 0 the move was made, bit 1 the player arrived as well): a granted move
    // finishes, and an arrival pending with it runs at once.
    void OnInstantMoveAnswer(int bits, const std::string& key);
    // The zone join after a granted move into another zone.
    void OnJoinZoneAfterFlashMove();
    int GetFlashMoveKind() const { return m_nFlashMoveKind; }
    bool IsFlashMoveArrival() const { return m_bFlashMoveArrival; }
    void SetFlashMoveArrival(bool on) { m_bFlashMoveArrival = on; }
    const QuestId& GetFlashMoveQuest() const { return m_flashMoveQuest; }

    // ---- members that do nothing in this client -----------------------------------------------------
    void SetHuntingRemainTime(int) {}
    int GetHuntingRemainTime() const { return 0; }
    void SetHuntingRemainCoinTime(int) {}
    int GetHuntingRemainCoinTime() const { return 0; }
    void SetHuntingStartTime(double) {}
    double GetHuntingStartTime() const { return 0; }
    void SetHuntingCoinStartTime(double) {}
    double GetHuntingCoinStartTime() const { return 0; }
    void SetbCoinTime(bool) {}
    bool GetbCoinTime() const { return false; }
    int GetRemainTimeCount() const { return 0; }
    bool IsRemainTimeCount() const { return false; }
    bool IsRemainCoinTimeCount() const { return false; }
    int GetRemainCoinTimeCount() const { return 0; }
    int GetRemainCoinTimeSec() const { return 0; }
    void* GetLootingTarget() const { return nullptr; }
    bool SearchLootingTarget() { return false; }
    bool GetAutoCollect() const { return false; }
    void BasisShortcutSetting() {}
    void OnLeveZone() {}
    void OnDieTarget() {}
    void OnIAmDie() {}
    void SetFindTargetPlayer(bool) {}
    void SetFindTargetMonster(bool) {}
    bool FindTarget() { return false; }
    bool FindHuntingTarget() { return false; }
    bool FindPortal(int, int) { return false; }
    bool AutoUsePotion() { return false; }
    bool AutoUseHpPotionDelay() { return false; }
    bool AutoUseMpPotionDelay() { return false; }
    bool AutoUseSkillDelay() { return false; }
    bool FirstAttactCheck() { return false; }
    bool AutoSkillUse() { return false; }
    bool AutoLootingCheck() { return false; }
    bool AutoHuntDelayCheck() { return false; }
    void OnAutoFixingItem() {}

    static CPlayerBot* m_pInstance;

private:
    // The walk to the node once mounted (also the ride buff's callback; applied false does nothing).
    void StartWalk(bool applied);
    // The ride skill's use with its confirmation; false when refused.
    bool UseRideSkill(int skill);
    void Arrive();
    void SelectTrackerRow();
    // The world-map gold of a group index; 0 without one.
    static int WorldMapGold(int zone);
    // The quest state the instant move names: 0 not held, 2 succeeded or nothing left, 1 otherwise.
    static int QuestMoveState(const QuestId& quest);
    int QuestMoveCost(const QuestId& quest);
    // The three senders' shared ending.
    void SendFlashMove(int kind);

    int m_nNavLocalQuest = 0;
    QuestId m_navQuest;
    QuestId m_flashMoveQuest;
    std::string m_strNavNpcKey;
    unsigned m_dwNavNodeId = 0;
    CVector3 m_vNavPos;
    int m_nNavDistance = 0;
    int m_nNavZoneCount = 0;
    bool m_bFlashMoveArrival = false;
    bool m_bStickAction = false;
    bool m_bClickAction = false;
    int m_nReviveKind = 0;
    int m_nNavMonZone = 0;
    CVector3 m_vNavMonPos;
    bool m_bShowAutoHuntingLog = false;
    unsigned char m_byStopAutoHuntInTalk = 1;
    bool m_bRidePending = false;
    bool m_bArrivalAutoMove = false;
    bool m_bAutoMove = false;
    std::string m_strAutoMoveTitle;
    CQuest* m_pCurrentQuest = nullptr;
    int m_nFlashMoveKind = -1;
    bool m_bArrivalAutoHunting = false;
    bool m_bArrivalAutoCollecting = false;
    bool m_bTryingAutoMoveRide = false;
    bool m_bAutoMoveTraceQuest = false;
};
