#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/TemplateBitArray.h"
#include "core/Timer.h"

class CAr;
class CEvent;
class CZone2D;

// The quick-slot setting of one slot: the potion or item in it and whether it is used by itself.
struct QuickSlotInfo {
    int m_nSettingId = 0; // first field of the quick-setting record of the kind-2
    int m_nItemIndex = 0;
    int m_nKind2 = 0;
    bool m_bAuto = false;
};

// The player's state that belongs to no game object: the flag sets client and server share, cleared
// dungeons, the zone-escape wait, soul charges, auction settings, the idle kick-out of two contents,
// potion-of-regeneration values and the quick-slot settings. Filled by the login record and kept up to
// date by the extra-state messages; windows read it.
//
// Client record (SerializeClient, loading only), little-endian:
//   u32 re-alert flags | u16 sweep count | u32 zone-escape wait (s) | u16 soul charges today |
//   bool push alarm | bool first cash | bool level review | str record text |
//   u8 bits: 0 auction contents use, 1-3 content flags | u32 guild creation cost |
//   u8 experience potions used | bool devil dungeon started | u8 auction price type |
//   i32 highest auction price | u32 level-reward flags | u8 zone weather | u32 client save flags |
//   u32 event-support flags | the devil dungeon table's client block (CPropDevilDungeon::SerializeClient)
// Cleared-dungeon block (SerializeClientDungeonClearZone): u8 n | n x i32 dungeon id
class CUserAddInfo {
public:
    // The two contents with an idle kick-out, by zone instance type.
    static constexpr int kPunitiveForce = 21;
    static constexpr int kBibleWar = 26;

    CUserAddInfo() = default;
    ~CUserAddInfo();

    static CUserAddInfo* GetInstance();

    bool m_bChatBoxOpen = false; // the HUD chat box is unfolded; every zone entry folds it
    static void DestroyInstance();
    static void ClearInstance() { m_pInstance = nullptr; }

    void SerializeClient(CAr& ar);
    void SerializeClientDungeonClearZone(CAr& ar);

    // Flag sets of 32 flags each; an index outside 0..31 is ignored (a read answers false).
    void SetClientReAlert(unsigned long flags) { m_clientReAlert.SetData(static_cast<uint32_t>(flags)); }
    void SetDataClientReAlert(int index, bool on) { m_clientReAlert.SetAt(index, on); }
    bool GetDataClientReAlert(int index) const { return m_clientReAlert.GetAt(index); }
    void SetDataClientSaveFlag(int index, bool on) { m_clientSaveFlag.SetAt(index, on); }
    bool GetDataClientSaveFlag(int index) const { return m_clientSaveFlag.GetAt(index); }
    void SetDataEventSupportFlag(int index, bool on) { m_eventSupportFlag.SetAt(index, on); }
    bool GetDataEventSupportFlag(int index) const { return m_eventSupportFlag.GetAt(index); }
    void SetDataEventSupportFlag(unsigned long flags) { m_eventSupportFlag.SetData(static_cast<uint32_t>(flags)); }
    void UpdateLevelRewardFlag(unsigned long flags) { m_levelRewardFlag.SetData(static_cast<uint32_t>(flags)); }
    unsigned long GetLevelRewardFlag() const { return m_levelRewardFlag.GetData(); }
    bool IsAbleLevelRewardFlag(int level) const { return m_levelRewardFlag.GetAt(level); }
    // One level-reward flag, as the reward message marks a reward taken.
    void SetLevelRewardFlag(int level, bool on) { m_levelRewardFlag.SetAt(level, on); }

    void AddDungeonClear(int id) { m_vecDungeonClear.push_back(id); }
    const std::vector<int>& GetDungeonClears() const { return m_vecDungeonClear; }
    bool IsDungeonClear(int id) const;
    void SetSweepCnt(int count) { m_nSweepCnt = count; }
    int GetSweepCnt() const { return m_nSweepCnt; }
    // The wait before the next zone escape: the timer runs out that many seconds from now.
    void SetZoneEscapeEndTime(int seconds);
    int GetZoneEscapeEndTime() const { return m_nZoneEscapeEndTime; }
    const CTimer<double>& GetZoneEscapeTimer() const { return m_zoneEscapeTimer; }

    // Soul charges bought today, priced by cash item 270 (one entry per charge already bought).
    void SetSoulCharge(int count) { m_nSoulCharge = count; }
    // The price of the next charge (the last entry's once past the end); 0 without the table.
    int GetSoulCharge() const;
    // "remaining/maximum", both grouped in threes.
    std::string GetSoulChargeMax() const;
    // Whether one more charge may be bought and paid: the daily limit (an OK box when reached), then the
    // wallet's cash test with its popup.
    bool CheckSoulChargeCnt();

    void SetPushAlarm(bool on) { m_bPushAlarm = on; }
    bool GetPushAlarm() const { return m_bPushAlarm; }
    void SetFirstCash(bool on) { m_bFirstCash = on; }
    bool GetFirstCash() const { return m_bFirstCash; }
    bool GetFirstCashProductId(const std::string&) const { return m_bFirstCash; }
    void SetLevelReview(bool on) { m_bLevelReview = on; }
    bool GetLevelReview() const { return m_bLevelReview; }
    const std::string& GetRecordText() const { return m_strRecordText; }

    // An auction request on its way: the auction window shows its wait layer meanwhile.
    void SetUseAuction(bool on);
    bool GetUseAuction() const { return m_bUseAuction; }
    // Bit 0 the auction contents use (clear: the auction window closes), bits 1 to 3 the content flags.
    void SetAuctionContentsUseAndCoupon(unsigned char bits);
    bool GetAuctionContentsUse() const { return m_bAuctionContentsUse; }
    bool GetContentsFlag(int n) const {
        return n == 1 ? m_bContentsFlag1 : n == 2 ? m_bContentsFlag2 : n == 3 && m_bContentsFlag3;
    }
    unsigned char GetAuctionSellPriceType() const { return m_nAuctionSellPriceType; }
    int GetAuctionSellPriceMax() const { return m_nAuctionSellPriceMax; }
    // As the login record sets them.
    void SetAuctionSellPrice(unsigned char type, int maximum) {
        m_nAuctionSellPriceType = type;
        m_nAuctionSellPriceMax = maximum;
    }
    void SetExpPotionUseCnt(int count) { m_nExpPotionUseCnt = count; }
    void SetDevilDungeonStartStatus(bool on) { m_bDevilDungeonStartStatus = on; }
    bool GetDevilDungeonStartStatus() const { return m_bDevilDungeonStartStatus; }
    void SetWeightStatus(int status) { m_nWeightStatus = status; }

    // The idle kick-out of the punitive force (60 s, warned in the last 20) and the bible war (120 s,
    // warned in the last 30). Entering the content arms it; every command the player sends restarts
    // the idle time; the HUD's time label checks it on each update.
    void SetContentsKickOutTimer(CZone2D* zone);
    void SetContentsKickOutTimer(int type);
    void ResetContentsKickOutTimer(int type);
    void CheckContentsKickOutTimer();
    void OnKickOutPopUp(CEvent* event);
    bool IsKickOutArmed() const { return m_bKickOutArmed; }
    const CTimer<double>& GetKickOutTimer() const { return m_kickOutTimer; }

    void SetLoginUserId(unsigned long long id) { m_loginUserId = id; }
    // True when the id is the one stored; the stored id is forgotten either way.
    bool IsSameLoginUserId(unsigned long long id);

    void SetPotionOfRegenValue(bool mp, int value) { m_nPotionOfRegen[mp ? 1 : 0] = value; }
    int GetPotionOfRegenValue(bool mp) const { return m_nPotionOfRegen[mp ? 1 : 0]; }

    // Asks the server to leave the phasing zone (381) while the current zone is in one.
    void PhasingStatusOutZone();
    // A move that a phasing zone does not allow (to a quest, a dungeon, an invitation): inside a phasing
    // zone the player is asked first and `fn` gets the answer (2 for yes); elsewhere `fn` runs at once
    // with the event's value set to 2. The callbacks leave the phasing zone on a yes, then move.
    void MoveToZone(std::function<void(CEvent*)> fn, CEvent* event);

    // An item below 1 or a kind-2 below 1 removes the slot's setting.
    void SetQuickInfo(int slot, int item, int kind2);
    // Creates the setting (all else 0) when the slot has none.
    void SetQuickAuto(int slot, bool on);
    const std::map<int, QuickSlotInfo>& GetQuickInfo() const { return m_mapQuickInfo; }
    // The first setting in slot order whose item is `item`, or null.
    const QuickSlotInfo* GetQuickInfo(int item) const;
    void ClearQuickAuto() { m_mapQuickInfo.clear(); }
    // The quick slots' settings in the user defaults, per character and slot 0-9.
    static constexpr int kQuickSlots = 10;
    enum class QuickKey { Index, Kind2, Auto };
    static std::string QuickSlotKey(QuickKey key, uint64_t userId, int slot);
    // The slots read again from the user defaults (a missing automatic-use flag reads off).
    void LoadQuickSlots(uint64_t userId);

    void SetUnEquipItemId(unsigned long id) { m_dwUnEquipItemId = id; }
    unsigned long GetUnEquipItemId() const { return m_dwUnEquipItemId; }
    void SetChatOpen(bool on) { m_bChatOpen = on; }
    bool GetChatOpen() const { return m_bChatOpen; }

    static CUserAddInfo* m_pInstance;

private:
    struct KickOut {
        double fIdle;
        double fWarning;
        const char* szWarning;
    };
    // The idle time and warning of a content type; null for a type without a kick-out.
    static const KickOut* KickOutOf(int type);
    static int ActiveInstanceType();

    CTimer<double> m_zoneEscapeTimer;
    bool m_bKickOutArmed = false;
    CTemplateBitArray<uint32_t> m_clientReAlert;
    std::vector<int> m_vecDungeonClear;
    int m_nSweepCnt = 0;
    int m_nZoneEscapeEndTime = 0;
    int m_nSoulCharge = 0;
    bool m_bPushAlarm = true;
    bool m_bFirstCash = false;
    bool m_bLevelReview = false;
    std::string m_strRecordText;
    bool m_bUseAuction = false;
    bool m_bAuctionContentsUse = false;
    bool m_bContentsFlag1 = true, m_bContentsFlag2 = true, m_bContentsFlag3 = false;
    int m_nExpPotionUseCnt = 0;
    bool m_bDevilDungeonStartStatus = false;
    unsigned char m_nAuctionSellPriceType = 0;
    int m_nAuctionSellPriceMax = 0;
    CTimer<double> m_kickOutTimer;
    CTemplateBitArray<uint32_t> m_levelRewardFlag;
    CTemplateBitArray<uint32_t> m_clientSaveFlag;
    unsigned long long m_loginUserId = 0;
    int m_nWeightStatus = 0;
    int m_nPotionOfRegen[2] = {0, 0};
    std::map<int, QuickSlotInfo> m_mapQuickInfo;
    unsigned long m_dwUnEquipItemId = 0;
    CTemplateBitArray<uint32_t> m_eventSupportFlag;
    bool m_bChatOpen = false;
};
