#pragma once
#include <string>
#include <vector>

#include "platform/core/geometry.h"
#include "shop/CashShopMgr.h"
#include "ui/FrameLayer.h"

class CPanelCashShopFixPanel;
class CTabCashShopList;
class CTabControl;

// The cash shop window (frame 1601), over the whole screen with the zone hidden: eight list tabs, one per
// catalogue category, a featured list of at most two rows shown whatever the tab, the four balances, the
// publisher's help page and two ways to the money tab. Opening it asks for the catalogue; the lists fill
// when its last page has arrived. The rows point into the catalogue: an emptied catalogue empties them.
//
//   tabs 1686 package, 1690 money, 1691 equipment, 1692 pets, 1693 upgrades, 1694 general, 1695 tier,
//   1696 mileage; 1035 the pages' place; 1423 the featured list; 1043 and 1057 the money tab; 1054 help;
//   1080, 1224, 1278, 1682 the balances; 1697 disabled.
class CWndCashShop : public CFrameLayer, public ICashShopWindow {
    FRAME_INSTANCE_DECLARE(CWndCashShop)
public:
    static constexpr int kFrameId = 1601;
    enum : int {
        kTabPackage = 1686,
        kTabMoney = 1690,
        kPagePlace = 1035,
        kFixList = 1423,
        kHelpGold = 1043,
        kHelp = 1054,
        kMoney = 1057,
        kDisabled = 1697,
    };
    static constexpr int kHelpPage = 2681;
    static constexpr int kFixRows = 2;
    static constexpr int kBalances[4] = {1080, 1224, 1278, 1682};

    CWndCashShop();
    ~CWndCashShop() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    plat::scene::Node* MakeCustomControl(CPropWndCtrl* record) override;
    void OnButtonClick(plat::core::Ref* sender, int id) override;

    void SetBeginTab();
    void SetSelectTab(int tab);
    void SetCurrentTapLayer(int tab);
    CTabCashShopList* GetTabClass() const;
    void SetList() override;
    void SetListLater() override;
    void OnCatalogueCleared() override;
    void MakeFixItemList();
    void UpdatePanel(const std::string& key) override;
    void UpdatePanelAll() override;
    void UpdateStatus();
    void SetRecentlyBoughtProp(const CashItemInfo* goods);
    const CashItemInfo* GetRecentlyBought() const;
    void SendReAddCashItem();
    void OnClickedHelp() { ChangeTabGold(); }
    void OnClicked2();
    void OnClicked5() { SetSelectTab(kTabMoney); }

    // Other windows' ways into the shop: opened when it is not, then on the money tab.
    static void ChangeTabRuby(bool);
    static void ChangeTabGold();

    int GetSelectedTab() const { return m_nSelectedTab; }
    const std::vector<CPanelCashShopFixPanel*>& GetFixRows() const { return m_vecFixRows; }

private:
    int m_nSelectedTab = 0;
    plat::core::Vec2 m_vPageAnchor;
    std::vector<CPanelCashShopFixPanel*> m_vecFixRows; // one reference each
    std::string m_strLastBought;                       // the key: the goods are looked up when bought again
    CTabControl* m_pBaseTab = nullptr;
    bool m_bZoneHidden = false;
};
