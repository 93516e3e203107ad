#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/core/geometry.h"
#include "ui/FrameLayer.h"

class CAniSpriteMoverUI;
class CItem;
class CListControl;
struct PropCollectionGroup;
struct PropCollectionMonster;
struct PropMover;
class CButtonControl;

// One monster card of the collection book: names and levels, the count toward the next level, the
// coin items held, and the move and coin buttons. Five effects play when a refresh finds a new level
// (effects 2 to 5 for a new count alone).
class CWndMainMonsterCollectCard : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndMainMonsterCollectCard)
public:
    static constexpr int kFrameId = 1893;
    static constexpr int kName = 1404, kLevel = 1382, kNextLevel = 1373, kCost = 1393, kMove = 1043, kCoin = 1054,
                         kCoinGroup = 1381, kCoinCount = 1383, kComplete = 1550, kMoverLevel = 1380, kFrame = 1552,
                         kFigure = 1518;
    static constexpr int kEffects[5] = {1296, 1297, 1263, 1041, 1071};
    // The four bonus rows: the attribute's name, its value now and at the next level, the next level's marker.
    static constexpr int kBonusRows = 4;
    static constexpr int kBonusNames[kBonusRows] = {1407, 1408, 1409, 1410};
    static constexpr int kBonusValues[kBonusRows] = {1411, 1374, 1375, 1376};
    static constexpr int kBonusNext[kBonusRows] = {1372, 1377, 1378, 1379};
    static constexpr int kBonusMarkers[kBonusRows] = {1553, 1519, 1520, 1521};
    static CWndMainMonsterCollectCard* create();
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    bool OnControlEventHandler(CEvent* event) override;
    void UpdateInfo(int monsterId);
    void UpdateInfo();
    int GetMonsterId() const { return m_nMonsterId; }
    // Which of the five effects the last refresh started.
    const std::vector<bool>& GetStartedEffects() const { return m_started; }
    // The animated monster in node 1518, or null.
    CAniSpriteMoverUI* GetFigure() const { return m_pFigure; }
    // The frame picture of a monster record: the boss frame for a class above 3, else by its material.
    static std::string FrameImage(const PropMover& mover);

private:
    void OnButton_Coin();
    void OnButton_Move();
    ~CWndMainMonsterCollectCard() override;
    const PropCollectionMonster* Record() const;
    int m_nMonsterId = 0;
    int m_nCoins = 0;
    int m_nShownLevel = -1;
    int m_nShownCount = -1;
    std::vector<bool> m_started = std::vector<bool>(5, false);
    CAniSpriteMoverUI* m_pFigure = nullptr; // a child of node 1518 while shown
};

// The collection book: a zone tab per collection group and the cards of the selected group.
class CWndMainMonsterCollectWindow : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndMainMonsterCollectWindow)
public:
    static constexpr int kFrameId = 1895;
    static constexpr int kZones = 1423, kCards = 1424, kTabBase = 10000, kCardTag = 20000, kCash = 1080, kGold = 1278;
    static constexpr int kShopRuby = 1054, kShopGold = 1055, kSummary = 1056, kClaim = 1320, kSummaryAnchor = 1088;
    int GetFrameId() const override { return kFrameId; }
    plat::scene::Node* MakeCustomControl(CPropWndCtrl* record) override;
    // The book's two ways into the cash shop, which the shop registers: its list tab for rubies or gold.
    using CashShopHook = void (*)(bool gold);
    static void SetCashShopHook(CashShopHook hook);
    CWndMainMonsterCollectWindow();
    ~CWndMainMonsterCollectWindow() override;
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    bool OnControlEventHandler(CEvent* event) override;
    void UpdateZoneList();
    void UpdateMonsterList(int zone, CEvent* event);
    void UpdateMonsterList();
    void UpdateMonsterListByCoinItem(CItem* item);
    void UpdateCoin();
    int GetCurrentZone() const { return m_nCurrentZone; }
    const std::vector<CWndMainMonsterCollectCard*>& GetCards() const { return m_vecCard; }
    // Marks the zone tabs with something to do: a coin carried for a monster below its top level, or
    // a group collected whole whose reward waits. The first such tab is the one the book opens on.
    void UpdateBadge();
    // The badge count of zone tab i (0 none; -1 no such tab).
    int GetTabBadge(int zone) const;
    // Zone tab i, or null.
    CButtonControl* GetTab(int zone) const;
    static constexpr int kClickEffectTag = 300001;
    int GetFirstLoadingZone() const { return m_nFirstZone; }
    static constexpr int kGroupBar = 1555;

private:
    // A touched zone row shows its monsters.
    void OnList_Zones(CEvent* event);
    // The ruby and gold buttons, by the event's id.
    void OnButton_CashShop(CEvent* event);
    void OnButton_Summary();
    void OnButton_Claim();
    // The first zone is the first one offered while none is chosen.
    void SetFirstLoadingZone(int zone) {
        if (m_nFirstZone == -1) m_nFirstZone = zone;
    }
    // The group's collected levels and the levels it can reach, summed over its monsters.
    void GroupLevels(const PropCollectionGroup& group, int& total, int& maximum) const;
    // Bar 1555: the shown group's collected levels against the levels it can reach.
    void UpdateGroupBar();

    std::vector<CWndMainMonsterCollectCard*> m_vecCard;
    std::vector<CButtonControl*> m_vecTab; // held by their rows in list 1423
    int m_nFirstZone = -1;
    int m_nCurrentZone = -1;
    int m_nCurrentGroup = -1;
    plat::core::Vec2 m_vSummaryPos;
};

// The collection's bonus summary (1278): every attribute bonus the collected levels grant, summed per
// attribute, one line each in text box 1703; 1043 closes it.
class CWndMainMonsterCollectPopup : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndMainMonsterCollectPopup)
public:
    static constexpr int kFrameId = 1278;
    static constexpr int kClose = 1043, kText = 1703;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    bool OnControlEventHandler(CEvent* event) override;
    void InitInfo();
    // The sums by attribute, ascending.
    const std::map<int, double>& GetSums() const { return m_mapSum; }

private:
    void OnButton_Close();
    ~CWndMainMonsterCollectPopup() override;
    std::map<int, double> m_mapSum;
};
