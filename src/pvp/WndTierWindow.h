#pragma once
#include <vector>

#include "platform/core/geometry.h"
#include "ui/FrameLayer.h"

class CEvent;
class CLabelControl;
class CItemControl;
class CTabControl;
struct PropTierGroup;

// The cash shop's ruby and gold charges of the tier window (the shop floor registers them); null: the
// buttons do nothing.
struct TierShopHooks {
    void (*chargeRuby)() = nullptr;
    void (*chargeGold)() = nullptr;
};

// The tier window (1810), full screen: the tier PvP page under its first tab, the week's tier points
// against the weekly limit and the player's balances, with two buttons into the cash shop. Reached by
// its frame id; the tier messages and the gold and cash updates refresh it while it is open.
class CWndTierWindow : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndTierWindow)
public:
    static constexpr int kFrameId = 1810;
    enum {
        kPvPTab = 1686,
        kSecondTab = 1690,
        kThirdTab = 1691,
        kPagePlace = 1087,
        kRuby = 1043,
        kGold = 1054,
        kWeekPoint = 1393,
        kWeekValue = 1224,
        kWallet1 = 1009,
        kWallet2 = 1080,
        kWallet3 = 1278
    };

    CWndTierWindow();
    ~CWndTierWindow() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    plat::scene::Node* MakeCustomControl(CPropWndCtrl* record) override;
    bool OnControlEventHandler(CEvent* event) override;

    // "points/limit", both with thousands separators, and the value control beside it.
    void UpdateWeekPoint();
    // The three balance controls, in layout order.
    void UpdateWallet();
    void SetTab(int tab);
    int GetTab() const { return m_nCurrentTab; }
    const plat::core::Vec2& GetPagePosition() const { return m_ptPage; }

    static void SetShopHooks(TierShopHooks hooks);

private:
    // The ruby and gold buttons open the shop through its hooks.
    void OnButton_Ruby();
    void OnButton_Gold();
    void OnButton_PvPTab();
    void OnButton_SecondTab();

    CTabControl* m_pTabGroup = nullptr;
    int m_nCurrentTab = -1;
    plat::core::Vec2 m_ptPage;
};

class CPanelTierInfoList;

// The tier page of the character window (1797): the player's tier (name, icon, experience gauge), the
// weekly gauges, and a strip of tier rows from the player's own tier up to the race's highest, paged by
// two arrows only (touch scrolling is off).
class CTabTierInfo : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CTabTierInfo)
public:
    static constexpr int kFrameId = 1797;
    enum {
        kName = 1371,
        kIcon = 1518,
        kExpGauge = 1555,
        kWeekPointGauge = 1556,
        kWeekExpGauge = 1557,
        kList = 1423,
        kPrev = 1043,
        kNext = 1054
    };

    ~CTabTierInfo() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    plat::scene::Node* MakeCustomControl(CPropWndCtrl*) override { return nullptr; }
    bool OnControlEventHandler(CEvent* event) override;

    void UpdateInfo();
    void UpdateWeekPoint();
    // The strip again, from the player's tier; the paging back to its first row.
    void MakePanelFrame();
    void UpdatePanel(int) {}

    int GetFirstPosition() const { return m_nFirstPos; }
    int GetLastPosition() const { return m_nLastPos; }
    int GetCurrentPosition() const { return m_nCurrentPos; }
    const std::vector<CPanelTierInfoList*>& GetRows() const { return m_vecRows; }

private:
    void OnButton_Next();
    void OnButton_Prev();
    void BtnVisible();
    void OnChangeListPos(int step);

    std::vector<CPanelTierInfoList*> m_vecRows; // owned by the list
    int m_nFirstPos = 0;
    int m_nLastPos = 0;
    int m_nCurrentPos = 0;
};

// One tier of the strip (1804): icon (grey for a tier not reached), name, up to four bonuses, up to
// three rewards (gold first), and the caption of the player's own or a next tier.
class CPanelTierInfoList : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CPanelTierInfoList)
public:
    static constexpr int kFrameId = 1804;
    static constexpr int kGoldItem = 5431;
    enum { kName = 1371, kIconPlace = 1518, kCaption = 1382, kOwnMark = 1548 };
    static constexpr int kBonusNames[4] = {1404, 1407, 1408, 1410};
    static constexpr int kBonusValues[4] = {1411, 1372, 1373, 1374};
    static constexpr int kRewardSlots[3] = {1320, 1331, 1342};

    static CPanelTierInfoList* create();
    ~CPanelTierInfoList() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;

    void SetInfo(int race, int group, int level);
    void UpdatePanel();
    int GetLevel() const { return m_nLevel; }
    // The icon made by the last UpdatePanel (its shader 0 reached, 7 not), or null.
    plat::scene::Node* GetTierIcon() const { return m_pIcon; }

private:
    const PropTierGroup* m_pGroup = nullptr;
    std::vector<CLabelControl*> m_vecNames;
    std::vector<CLabelControl*> m_vecValues;
    std::vector<CItemControl*> m_vecRewards;
    int m_nLevel = 0;
    plat::scene::Node* m_pIcon = nullptr; // a child of the row
};
