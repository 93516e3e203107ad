#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/geometry.h"
#include "ui/FrameLayer.h"

class CAr;
struct PropSpecialDungeon;
struct CGuildMember;

// The ways from the special dungeon's windows into the cash shop (a floor above): opened when closed,
// then on a list tab, the ruby charge or the gold charge. The shop registers them; unset, the buttons
// do nothing.
struct DungeonShopHooks {
    void (*openTab)(int tab) = nullptr;
    void (*chargeRuby)() = nullptr;
    void (*chargeGold)() = nullptr;
};
void SetDungeonShopHooks(const DungeonShopHooks& hooks);
const DungeonShopHooks& GetDungeonShopHooks();
// The dungeon windows' charge buttons: the ruby or gold charge, when the shop set it.
void ChargeDungeonRuby();
void ChargeDungeonGold();

// The special dungeon's frame: four play-type tabs (1696 type 1, 1697 type 0, 1687 type 2, 1688 type 3,
// the last three behind contents 4, 5 and 6), the ruby and gold displays 1080 and 1278 with their charge
// buttons 1043 and 1055, and the info page where control 1035 lies. Closing it marks badge 19 seen.
class CWndMainSpecialDungeon : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndMainSpecialDungeon)
public:
    static constexpr int kFrameId = 1175;
    enum {
        kInfoPlace = 1035,
        kTab1 = 1696,
        kTab0 = 1697,
        kTab2 = 1687,
        kTab3 = 1688,
        kCash = 1080,
        kGold = 1278,
        kChargeGold = 1043,
        kChargeRuby = 1055
    };

    ~CWndMainSpecialDungeon() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    plat::scene::Node* MakeCustomControl(CPropWndCtrl* record) override;
    bool OnControlEventHandler(CEvent* event) override;
    // The play-type tabs, each behind its content.
    void OnButton_Tab0();
    void OnButton_Tab1();
    void OnButton_Tab2();
    void OnButton_Tab3();
    void OnButton_ChargeGold();
    void OnButton_ChargeRuby();
    void UpdateGoldCash();
    const plat::core::Vec2& GetInfoPosition() const { return m_infoPos; }

private:
    void OnPlayTab(int tab, int content, int playType);

    plat::core::Vec2 m_infoPos{0, 0};
};

// The info page: the record of the selected play type and difficulty (four per play type), with its
// create (1043) and public-list (1054) buttons and the difficulty tabs 1686, 1690, 1691, 1692.
class CWndMainSpecialDungeonInfo : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndMainSpecialDungeonInfo)
public:
    static constexpr int kFrameId = 1177;
    enum {
        kTabs = 1686,
        kDiff0 = 1686,
        kDiff1 = 1690,
        kDiff2 = 1691,
        kDiff3 = 1692,
        kZone = 1371,
        kDiffName = 1382,
        kLevel = 1392,
        kMembers = 1388,
        kPower = 1407,
        kOwnPower = 1409,
        kEntries = 1411,
        kTicketsHeld = 1381,
        kTicketsNeeded = 1383,
        kExtra1 = 1384,
        kExtra2 = 1385,
        kReward1 = 1320,
        kReward2 = 1331,
        kReward3 = 1342,
        kBackground = 1518,
        kCreate = 1043,
        kPublicList = 1054
    };
    // The list tab of the cash shop that sells the tickets.
    static constexpr int kShopTab = 1694;

    ~CWndMainSpecialDungeonInfo() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    plat::scene::Node* MakeCustomControl(CPropWndCtrl*) override { return nullptr; }
    bool OnControlEventHandler(CEvent* event) override;
    // Asks for the public rooms; the button rests for 3 s.
    void OnButton_PublicList();
    void OnButton_Diff0();
    void OnButton_Diff1();
    void OnButton_Diff2();
    void OnButton_Diff3();

    void SetPlayType(int type);
    void SetPlayDiff(int diff);
    int GetPlayType() const { return m_nPlayType; }
    int GetPlayDiff() const { return m_nPlayDiff; }
    std::string GetDiffString() const;
    void UpdateDungeonInfo();
    void CreateInviteInfo();
    int GetZoneId() const { return m_nZoneId; }
    // The record shown, looked up anew: null before one was shown.
    const PropSpecialDungeon* GetDungoenData() const;
    // The third reward's count as the page shows it: the zone's reward count, scaled by the event rate
    // of play types 1 and 2.
    static int ThirdRewardCount(int playType, int zoneId, int itemIndex);

private:
    void Create();

    int m_nPlayType = 4;
    int m_nPlayDiff = 0;
    int m_nZoneId = 0;
    int m_nRecordIndex = -1;
};

// The invite page over the info page: friends (tab 1686) or guild members (1690), invitable ones first,
// the ticked count 1382 against the invite maximum, the public-room box 1144 and enter 1043.
class CWndMainSpecialDungeonInfo2 : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndMainSpecialDungeonInfo2)
public:
    static constexpr int kFrameId = 1392;
    enum { kTabs = 1686, kFriends = 1686, kGuild = 1690, kList = 1423, kCount = 1382, kPublic = 1144, kEnter = 1043 };
    enum eTabType { kNone = 0, kFriendTab = 1, kGuildTab = 2 };
    static constexpr const char* kMoveKey = "CWndMainSpecialDungeonInfo2";

    ~CWndMainSpecialDungeonInfo2() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    plat::scene::Node* MakeCustomControl(CPropWndCtrl*) override { return nullptr; }
    bool OnControlEventHandler(CEvent* event) override;
    // The friends' and the guild's tabs of the invitation list, and the public-room box.
    void OnButton_Friends();
    void OnButton_Guild();
    void OnButton_Public();

    void InitInviteInfo();
    void UpdateUserPanelInfo(int tab);
    bool IsCheckId(uint64_t id) const { return m_mapCheckId.count(id) != 0; }
    static bool CanInviteId(uint64_t id);
    // Ticking is not held to the table's invite maximum (the server decides); false, nothing ticked,
    // only once as many are ticked as the enter request can carry (255).
    bool SetCheckId(uint64_t id, bool tick);
    void UpdateString();
    const std::map<uint64_t, bool>& GetCheckIds() const { return m_mapCheckId; }
    bool IsPublicRoom() const { return m_bPublicRoom; }

private:
    void Enter();

    std::map<uint64_t, bool> m_mapCheckId;
    int m_eTabType = kNone;
    bool m_bPublicRoom = false;
};

// One row of the invite page: portrait 1518, name 1371, level 1382 and the invite box 1144.
class CWndMainSpecialDungeonInfo2Panel : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndMainSpecialDungeonInfo2Panel)
public:
    static constexpr int kFrameId = 1407;
    enum { kPortrait = 1518, kName = 1371, kLevel = 1382, kCheck = 1144 };

    static CWndMainSpecialDungeonInfo2Panel* create();
    ~CWndMainSpecialDungeonInfo2Panel() override;
    int GetFrameId() const override { return kFrameId; }
    plat::scene::Node* MakeCustomControl(CPropWndCtrl*) override { return nullptr; }
    bool OnControlEventHandler(CEvent* event) override;

    void UpdateUserInfo(uint64_t id, const std::string& name, int level, int cls, bool tick, bool enable);
    void UpdateString();
    uint64_t GetUserId() const { return m_nUserId; }
    bool IsCheck() const { return m_bCheck; }
    bool IsInvitable() const { return m_bEnable; }

private:
    uint64_t m_nUserId = 0;
    bool m_bCheck = false;
    bool m_bEnable = false;
};

// One member of a public room, as 3138 carries it.
struct SpecialDungeonUserInfo {
    int32_t m_nClass = 0;
    int32_t m_nLevel = 0;
    std::string m_strName;
    int32_t m_nValue = 0;
};

// The public rooms of one zone (list 1423, entries left 1393), under the info page; the members window
// goes where control 1087 lies.
class CWndMainSpecialDungeonList : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndMainSpecialDungeonList)
public:
    static constexpr int kFrameId = 1406;
    enum { kList = 1423, kEntries = 1393, kMembersPlace = 1087 };

    ~CWndMainSpecialDungeonList() override;
    int GetFrameId() const override { return kFrameId; }
    plat::scene::Node* MakeCustomControl(CPropWndCtrl* record) override;
    bool OnControlEventHandler(CEvent*) override { return true; }

    // The rest of 3138. Counts are bounded by the bytes left: a room that cannot fit ends the list.
    void AddList(CAr& ar);
    void ClearInviteList() {}
    void UpdatePosition();
    const plat::core::Vec2& GetMembersPosition() const { return m_membersPos; }

private:
    plat::core::Vec2 m_membersPos{0, 0};
};

// One public room: zone 1371, difficulty 1382, members 1393 ("%d/5"), join 1043 and members 1054.
class CWndMainSpecialDungeonListPanel : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndMainSpecialDungeonListPanel)
public:
    static constexpr int kFrameId = 1410;
    enum { kZone = 1371, kDiff = 1382, kMembers = 1393, kJoin = 1043, kShowMembers = 1054 };

    static CWndMainSpecialDungeonListPanel* create();
    ~CWndMainSpecialDungeonListPanel() override;
    int GetFrameId() const override { return kFrameId; }
    plat::scene::Node* MakeCustomControl(CPropWndCtrl*) override { return nullptr; }
    bool OnControlEventHandler(CEvent* event) override;
    // Into the room (asked first in a phasing zone), or its members beside the list.
    void OnButton_Join();
    void OnButton_ShowMembers();

    // One room; false, with the members read so far kept, when the room runs past the bytes left.
    bool UpdateInfo(int zoneId, CAr& ar);
    int GetRoomId() const { return m_nRoomId; }
    const std::vector<SpecialDungeonUserInfo>& GetUsers() const { return m_users; }

private:
    std::string MoveKey() const;

    int m_nRoomId = 0;
    std::vector<SpecialDungeonUserInfo> m_users;
};

// The members of one room: list 1423.
class CWndMainSpecialDungeonListInfo : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndMainSpecialDungeonListInfo)
public:
    static constexpr int kFrameId = 1067;
    enum { kList = 1423 };

    ~CWndMainSpecialDungeonListInfo() override;
    int GetFrameId() const override { return kFrameId; }
    plat::scene::Node* MakeCustomControl(CPropWndCtrl*) override { return nullptr; }
    bool OnControlEventHandler(CEvent*) override { return true; }
    void UpdateInfo(const std::vector<SpecialDungeonUserInfo>& users);
};

// One member: portrait 1518, "Lv.%d " and name 1371, the value 1382, the first member's marker 1529.
class CWndMainSpecialDungeonListInfoPanel : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndMainSpecialDungeonListInfoPanel)
public:
    static constexpr int kFrameId = 1068;
    enum { kPortrait = 1518, kName = 1371, kValue = 1382, kFirst = 1529 };

    static CWndMainSpecialDungeonListInfoPanel* create();
    ~CWndMainSpecialDungeonListInfoPanel() override;
    int GetFrameId() const override { return kFrameId; }
    plat::scene::Node* MakeCustomControl(CPropWndCtrl*) override { return nullptr; }
    bool OnControlEventHandler(CEvent*) override { return true; }
    void UpdateInfo(const SpecialDungeonUserInfo& user, bool first);
};

// The invitation: inviter 1393, zone 1407, accept 1043 and decline 1054; it closes itself after 30 s.
class CWndMainSpecialDungeonPopup : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndMainSpecialDungeonPopup)
public:
    static constexpr int kFrameId = 1417;
    static constexpr float kLifeSeconds = 30.0f;
    enum { kInviter = 1393, kZone = 1407, kAccept = 1043, kDecline = 1054 };
    static constexpr const char* kMoveKey = "CWndMainSpecialDungeonPopup";

    ~CWndMainSpecialDungeonPopup() override;
    int GetFrameId() const override { return kFrameId; }
    plat::scene::Node* MakeCustomControl(CPropWndCtrl*) override { return nullptr; }
    bool OnControlEventHandler(CEvent* event) override;
    // Into the inviting room (asked first in a phasing zone); the popup closes once the request is sent.
    void OnButton_Accept();
    void CreatePopup(int zoneId, int roomId, const std::string& name);
    int GetRoomId() const { return m_nRoomId; }

private:
    int m_nRoomId = 0;
};

// The HUD inside a special dungeon: zone 1371, time left 1393 and stage 1407, ticking every 0.33 s until
// the time runs out.
class CWndMainSpecialDungeonIngameHud : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndMainSpecialDungeonIngameHud)
public:
    static constexpr int kFrameId = 1422;
    enum { kZone = 1371, kTime = 1393, kStage = 1407 };

    ~CWndMainSpecialDungeonIngameHud() override;
    int GetFrameId() const override { return kFrameId; }
    plat::scene::Node* MakeCustomControl(CPropWndCtrl*) override { return nullptr; }
    bool OnControlEventHandler(CEvent*) override { return true; }
    void InitInfo(int stage, int remainSeconds);
    void RunTimeAction(plat::scene::Node* node);
    bool IsTicking() const { return m_bTicking; }

private:
    int m_nRemainTime = 0;
    int m_nShowStage = 0;
    bool m_bTicking = false;
};
