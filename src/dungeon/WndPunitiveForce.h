#pragma once
#include "platform/core/geometry.h"
#include "ui/FrameLayer.h"

struct PropPunitiveForce;

// The punitive force's lobby (frame 1149): four difficulty tabs 1686, 1690, 1691, 1692, each with a badge
// while a clear reward of its difficulty is to claim, the cash and gold displays 1080 and 1278 with their
// shop buttons 1043 (ruby) and 1054 (gold), and the information page where control 1035 lies. Closing it
// marks badge 11 seen.
class CWndMainPunitiveforceDungeon : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndMainPunitiveforceDungeon)
public:
    static constexpr int kFrameId = 1149;
    enum {
        kTab0 = 1686,
        kTab1 = 1690,
        kTab2 = 1691,
        kTab3 = 1692,
        kShopRuby = 1043,
        kShopGold = 1054,
        kCash = 1080,
        kGold = 1278,
        kInfoPlace = 1035
    };
    static constexpr int kBadgeMax = 99;

    ~CWndMainPunitiveforceDungeon() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    plat::scene::Node* MakeCustomControl(CPropWndCtrl* record) override;
    bool OnControlEventHandler(CEvent* event) override;
    void OnButton_ShopRuby();
    void OnButton_ShopGold();

    void UpdateBadge();
    void UpdateGoldCash();
    // The difficulty the lobby opens on: the first of records 0 to 2 whose level range holds the level, 0
    // when none does (record 3 is never chosen).
    static int StartingDifficulty(int level);
    static int TabOf(int difficulty);

private:
    plat::core::Vec2 m_infoPos{0, 0};
};

// The information page of one difficulty (frame 1154): zone 1371, difficulty name 1382, recommended power
// 1408 and the player's 1410, the completion reward text 1378 with the items 1320, 1331, 1342, 1350, 1351,
// the clear rewards 1352, 1353, 1354 (a touch claims one) with their glows 1296, 1297, 1263 and taken marks
// 1529, 1540, 1548, the clear-count gauge 1555, enter 1043 and the drop popup 1054.
class CWndMainPunitiveforceDungeonInfo : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndMainPunitiveforceDungeonInfo)
public:
    static constexpr int kFrameId = 1154;
    enum {
        kZone = 1371,
        kDiffName = 1382,
        kPower = 1408,
        kOwnPower = 1410,
        kCompletion = 1378,
        kEnter = 1043,
        kDrops = 1054,
        kGauge = 1555,
        kPopupPlace = 1035
    };
    static constexpr int kItems[5] = {1320, 1331, 1342, 1350, 1351};
    static constexpr int kRewards[3] = {1352, 1353, 1354};
    static constexpr int kGlows[3] = {1296, 1297, 1263};
    static constexpr int kTaken[3] = {1529, 1540, 1548};
    // The event kind that scales the completion reward.
    static constexpr int kCompletionEventKind = 12;
    static constexpr const char* kEnterKey = "CWndMainPunitiveforceDungeonInfo";

    ~CWndMainPunitiveforceDungeonInfo() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    plat::scene::Node* MakeCustomControl(CPropWndCtrl* record) override;
    bool OnControlEventHandler(CEvent* event) override;

    void SetZoneInfo(int difficulty);
    void UpdateRewardInfo();
    int GetDifficulty() const { return m_nDifficulty; }
    // Whether clear reward `slot`'s glow is on (claimable now).
    bool IsGlowing(int slot) const;
    static std::string DifficultyName(int difficulty);

private:
    const PropPunitiveForce* Record() const;
    void Enter();
    void ToggleDrops();

    int m_nDifficulty = -1;
    plat::core::Vec2 m_popupPos{0, 0};
};

// The drop popup over the information page (frame 1226): list 1423 of the difficulty's drop items.
class CWndMainPunitiveforceDungeonPopup : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndMainPunitiveforceDungeonPopup)
public:
    static constexpr int kFrameId = 1226;
    enum { kList = 1423 };

    ~CWndMainPunitiveforceDungeonPopup() override;
    int GetFrameId() const override { return kFrameId; }
    plat::scene::Node* MakeCustomControl(CPropWndCtrl*) override { return nullptr; }
    bool OnControlEventHandler(CEvent*) override { return true; }

    void InitInfo(const PropPunitiveForce* record, const plat::core::Vec2& position);
    // The record's nine drop item indices, in order (0: none).
    static void DropItems(const PropPunitiveForce& record, int out[9]);
};

// A list row of one item (frame 1229): its item control 1320. Also the field-boss window's reward rows.
class CWndMainPunitiveforceDungeonPanel : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndMainPunitiveforceDungeonPanel)
public:
    static constexpr int kFrameId = 1229;
    enum { kItem = 1320 };

    static CWndMainPunitiveforceDungeonPanel* create();
    ~CWndMainPunitiveforceDungeonPanel() override;
    int GetFrameId() const override { return kFrameId; }
    plat::scene::Node* MakeCustomControl(CPropWndCtrl*) override { return nullptr; }
    bool OnControlEventHandler(CEvent*) override { return true; }

    void InitInfo(int itemIndex);
};
