#pragma once
#include <string>
#include <vector>

#include "guild/NetMsgGuild.h"
#include "ui/FrameLayer.h"

struct PropGuildDungeon;

// "남은 시간 : " and the time left of a summoned dungeon, from its expiry and the time now (seconds since
// 1970, a 64-bit difference); empty when none is left.
std::string GuildDungeonTimeLeft(long long expire, long long now);

// One guild dungeon of the dungeon page (frame 1536): the boss, the guild level that opens it, five
// rewards, the summon cost in seals and one button: summon the boss (2117, leader and sub-leader) or,
// once it is summoned, enter (2118, any member); the time left while it is open.
class CPanelGuildDungeon : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CPanelGuildDungeon)
public:
    static constexpr int kFrameId = 1536;
    enum : int { kBoss = 1518, kLevelGate = 1382, kTimeLeft = 1393, kCost = 1409, kButton = 1043, kClosed = 1529 };
    static constexpr int kRewards[5] = {1320, 1331, 1342, 1350, 1351};

    static CPanelGuildDungeon* create();
    ~CPanelGuildDungeon() override;
    int GetFrameId() const override { return kFrameId; }
    bool OnControlEventHandler(CEvent* event) override;

    void Make(const PropGuildDungeon* record);
    void UpdateInfo();
    void OnUpdate(float dt) override;
    void OnButton_Button1();
    int GetDungeonId() const { return m_nDungeonId; }

private:
    int m_nDungeonId = 0;
    int m_nCost = 0;
    long long m_tExpire = 0;
};

// The dungeon page of the guild window (frame 1534): one row per dungeon of the guild dungeon table in
// dungeon id order. The dungeon state answers (2120) and the guild's level-ups re-make the rows.
class CTabGuildDungeon : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CTabGuildDungeon)
public:
    static constexpr int kFrameId = 1534;
    enum : int { kList = 1423 };

    ~CTabGuildDungeon() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    bool OnControlEventHandler(CEvent* event) override;
    void OnUpdate(float dt) override;

    void Make();
    void UpdateInfo();
    const std::vector<CPanelGuildDungeon*>& GetRows() const { return m_vecRows; }

private:
    std::vector<CPanelGuildDungeon*> m_vecRows; // owned by the list control
};

// The share of a participant's damage: "%0.2f%%" of the total in double, "0.00%" when no one dealt any.
std::string GuildDungeonShare(unsigned damage, unsigned long long total);

// One participant of the result (frame 1544): class icon, rank, name, share of the damage, two rewards.
class CPanelGuildDungeonResultList : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CPanelGuildDungeonResultList)
public:
    static constexpr int kFrameId = 1544;
    enum : int { kClass = 1518, kRank = 1371, kName = 1382, kShare = 1393, kReward1 = 1320, kReward2 = 1331 };

    static CPanelGuildDungeonResultList* create();
    ~CPanelGuildDungeonResultList() override;
    int GetFrameId() const override { return kFrameId; }
    bool OnControlEventHandler(CEvent*) override { return false; }

    void Make(int position, const GuildDungeonResult& entry, unsigned long long total);
};

// The guild dungeon's result (frame 1542), which the reward message opens: the participants by damage,
// highest first (equal damages in the order they came), each one's share and rewards, the player's own
// rank, damage and rewards, and the button that leaves the dungeon (2119).
class CWndGuildDungeonResult : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndGuildDungeonResult)
public:
    static constexpr int kFrameId = 1542;
    enum : int {
        kList = 1423,
        kOwnRank = 1393,
        kOwnDamage = 1404,
        kOwnReward1 = 1320,
        kOwnReward2 = 1331,
        kOwnRewardName1 = 1371,
        kOwnRewardName2 = 1407,
        kLeave = 1043
    };

    ~CWndGuildDungeonResult() override;
    int GetFrameId() const override { return kFrameId; }
    bool OnControlEventHandler(CEvent* event) override;

    void Push(const GuildDungeonResult& entry);
    void Make();
    void SetMyInfo();
    const std::vector<GuildDungeonResult>& GetEntries() const { return m_vecEntries; }
    unsigned long long GetTotalDamage() const { return m_nTotalDamage; }
    std::vector<CPanelGuildDungeonResultList*> GetRows() const;

private:
    void OnButton_Leave();
    // 64 bits: the damages of many participants add up past 32.
    unsigned long long m_nTotalDamage = 0;
    std::vector<GuildDungeonResult> m_vecEntries;
};
