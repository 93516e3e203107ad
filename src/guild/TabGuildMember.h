#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "ui/FrameLayer.h"

class CAr;
class CListControl;
struct CGuildMember;

// One player waiting for the guild's approval. Wire form (1089, 1081): u64 user id | name | i16 class |
// i16 level | u8 sex | u8 tier group | u8 tier level.
struct WaiterInfoElem {
    uint64_t idUser = 0;
    int nLevel = 0;
    int nClass = 0;
    int nSex = 0;
    int nTierGroup = 0;
    int nTierLevel = 0;
    std::string strName;
    // False (nothing taken) when the record runs past the archive's end.
    bool Serialize(CAr& ar);
};

// How long a member has been away: "접속중" online, else minutes, hours, days or 30-day months from the
// minutes away (at least "1 분 전").
std::string GuildInOutText(bool online, long long minutes);

// One member row of the member page (frame 1847; the class name is spelled so): portrait, level, name,
// rank in its colour, log-on state, the two contribution figures, tier and attendance, and the button
// of the member menu. It keeps the member's user id and looks the record up when it needs it, so a
// rebuilt member list leaves no row pointing at a freed record.
class CPanelGuildMemeber : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CPanelGuildMemeber)
public:
    static constexpr int kFrameId = 1847;
    enum : int {
        kPortrait = 1518,
        kTier = 1540,
        kAttend = 1548,
        kLevel = 1371,
        kName = 1382,
        kRank = 1393,
        kInOut = 1404,
        kPeriod = 1407,
        kTotal = 1408,
        kSpare = 1409,
        kMenu = 1043
    };

    static CPanelGuildMemeber* create();
    ~CPanelGuildMemeber() override;
    int GetFrameId() const override { return kFrameId; }
    bool OnControlEventHandler(CEvent* event) override;

    void AddData(const CGuildMember* member);
    // The shown member, looked up in the guild record; null once it left.
    const CGuildMember* GetMember() const;
    uint64_t GetUserId() const { return m_idUser; }
    void UpdatePanel();
    void UpdateAttend();
    void UpdateTier();
    std::string GetInOutText() const;
    void OnButton_Button1();

private:
    uint64_t m_idUser = 0;
};

// One waiter row (frame 1198): portrait, tier, level, name; refuse, accept and character information.
class CPanelGuildWait : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CPanelGuildWait)
public:
    static constexpr int kFrameId = 1198;
    enum : int {
        kPortrait = 1518,
        kTier = 1540,
        kLevel = 1371,
        kName = 1382,
        kRefuse = 1043,
        kAccept = 1054,
        kInfo = 1055
    };

    static CPanelGuildWait* create();
    ~CPanelGuildWait() override;
    int GetFrameId() const override { return kFrameId; }
    bool OnControlEventHandler(CEvent* event) override;

    void AddData(const WaiterInfoElem& waiter);
    bool IsSameUser(uint64_t userId) const { return m_idUser != 0 && m_idUser == userId; }
    void OnButton_Button1();
    void OnButton_Button2();
    void OnButton_Button3();

private:
    uint64_t m_idUser = 0;
};

// The member page of the guild window (frame 1193): the members by rank then name (1575), optionally
// only those online (1144), with the log-on count; and, for ranks that may approve joining while the
// guild joins by approval, the players waiting (1576) with their badge.
class CTabGuildMember : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CTabGuildMember)
public:
    static constexpr int kFrameId = 1193;
    enum : int {
        kMembersRadio = 1575,
        kWaitersRadio = 1576,
        kOnlineOnly = 1144,
        kMemberList = 1423,
        kWaiterList = 1424,
        kLogOnCount = 1382,
        kCaption1 = 1410,
        kCaption2 = 1373,
        kCaption3 = 1374
    };

    ~CTabGuildMember() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    bool OnControlEventHandler(CEvent* event) override;
    void OnButtonClick(plat::core::Ref* sender, int id) override;

    void UpdateMember();
    void OnInfoChange() { UpdateMember(); }
    void UpdateStatus() { UpdateMember(); }
    void UpdateInOutMember(uint64_t userId, bool loggedOn);
    void SetWaitList(const std::vector<WaiterInfoElem>& waiters);
    void AddWaitMember(const WaiterInfoElem& waiter);
    void DeleteWaitMember(uint64_t userId);
    void UpdateAttendUser();
    void UpdateTier();
    void UpdateWaitMemberTabAlram();
    void UpdateJoinChange();
    void BeginTab();
    void UpdateLogOnCount();
    void SetVisibleInfoLabel(bool visible);

    // Every member row's window in list order; rows the list had not built yet (it builds those that
    // come into view) are built now.
    std::vector<CPanelGuildMemeber*> GetMemberRows() const { return MemberRows(true); }
    const std::vector<WaiterInfoElem>& GetWaiters() const { return m_vecWaiters; }
    CListControl* GetWaiterList() const { return m_pWaiterList; }

private:
    void OnRadio_Radio1();
    void OnRadio_Radio2();
    bool ForwardToRow(CEvent* event);
    // The member rows' windows; with `all` the rows not built yet are built, else they are left out
    // (they show the record as it is when they are built).
    std::vector<CPanelGuildMemeber*> MemberRows(bool all) const;
    // A waiter row at the end of the waiter list, built when it comes into view.
    void AddWaiterRow(int tag, const WaiterInfoElem& waiter);

    std::vector<uint64_t> m_vecListedUsers; // the member list's users, in list order
    CListControl* m_pMemberList = nullptr;
    CListControl* m_pWaiterList = nullptr;
    std::vector<WaiterInfoElem> m_vecWaiters;
    std::vector<uint64_t> m_vecWaiterRows; // the waiter list's rows' users, in list order
};
