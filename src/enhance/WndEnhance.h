#pragma once
#include <memory>
#include <vector>

#include "platform/core/geometry.h"
#include "ui/FrameLayer.h"

class CInventoryControl;
class CItem;
class CTabControl;

// The enhance window: one full-screen window hosting the strengthening (1213), dismantling (1116),
// option change (1691) and socket creation (1686) tab frames, and its own item grid of the equipment and
// inventory packs from which the open tab takes its items. The zone is hidden while it exists.
//
// The grid lists pointers into the player's packs; it is built again whenever the packs change
// (EnhanceReplies), so that it never shows an item a message has freed.
class CWndEnhance : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndEnhance)
public:
    static constexpr int kFrameId = 1366;
    enum : int {
        kTabStrengthen = 1213,
        kTabResolution = 1116,
        kTabOptionChange = 1691,
        kTabSocketCreate = 1686,
        kTabPlace = 1087,
        kGrid = 1718,
        kFillCount = 1371,
        kAllItems = 1144,
        kGold = 1278,
        kCash = 1080,
        kToInventory = 1043,
        kHelp = 1054,
        kShopRuby = 1055,
        kArrange = 1057,
        kShopGold = 1058,
        kNothing = 1109
    };
    static constexpr int kColumns = 6, kRows = 4, kSlotsPerPage = kColumns * kRows;

    CWndEnhance();
    ~CWndEnhance() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    plat::scene::Node* MakeCustomControl(CPropWndCtrl* record) override;
    void OnButtonClick(plat::core::Ref* sender, int id) override;
    void OnShortcutClick(plat::core::Ref* sender, int id, int bag) override;
    void SelectTab(int id) override;
    // The tutorial guide: a released step unblocks the grid's filter tabs; an item step turns the grid to
    // the item's page. The guide's box stands on the grid's node for the step when it has one.
    void InitGuideFrame(const CGuideContent* step, bool release) override;
    plat::scene::Node* FindGuideBoxParent(const CGuideContent* step) override;

    CInventoryControl* GetInventory() const { return m_pGrid; }
    int GetCurrentTab() const { return m_nCurrentTab; }
    const std::vector<int>& GetShownTabs() const { return m_vecShownTabs; }
    const plat::core::Vec2& GetTabOrigin() const { return m_vTabOrigin; }

    // The tab operations: each selects its tab button and, unless that tab is current, switches to it.
    void OnBnClickedEnhance1Strengthen(bool closeTooltip);
    void OnBnClickedEnhance3SocketCreate(bool closeTooltip);
    void OnBnClickedEnhanceOptionChange(bool closeTooltip);
    void OnBnClickedEnhanceResolution();
    void UpdateEnhanceResolution();

    void UpdateStatus();
    void UpdateCoin();
    void UpdateInvenAll();
    // The grid from the player's packs: the equipment pack, then the inventory pack, in pages of 24.
    void CreateBagItem();
    void ItemAllSetting();
    // The current tab's list made again from the packs, the grid's slots and filter kept (before the
    // first switch: the grid of both packs).
    void RefreshItemList();
    void UpdateItemChangeCheck(bool changed);
    void UpdateInvenCnt();
    // The grid's item list for a tab (positions from 0 across both packs).
    void MakeInventoryAddress(int tabId, int subId);
    void MakeInventoryAddressOptionTab(bool allItems);
    void SetSelectedSprite(CItem* item);
    CItem* GetSelectedCopy() const { return m_pSelectedCopy.get(); }
    void SetInventoryFilter(int filterId);
    void SetTabEnableClick(bool) {}

private:
    void InitTab();
    void SetBeginTab();
    void SetCurrentTapLayer(int tabId);
    void SetInventoryVisible(bool visible);
    void SelectFilterTab(int filterTab, int filter);
    void EnableOnlyFilterTabs(std::initializer_list<int> enabled);
    void OnAllItemVisibleCheckButton();
    void OnButton_Strengthen();
    void OnButton_SocketCreate();
    void OnButton_OptionChange();
    void OnButton_ToInventory();
    void OnButton_ShopRuby();
    void OnButton_ShopGold();
    void OnButton_Arrange();
    void CloseTooltip();
    void AlarmOff();
    void AlarmUpdate();
    CTabControl* Tab(int id);

    plat::core::Vec2 m_vTabOrigin;
    CFrameLayer* m_pCurrentFrame = nullptr; // not owned
    int m_nCurrentTab = -1;
    CInventoryControl* m_pGrid = nullptr; // not owned
    CTabControl* m_pBaseTab = nullptr;    // not owned
    plat::scene::Node* m_pEffectLayer = nullptr;
    std::unique_ptr<CItem> m_pSelectedCopy;
    std::vector<int> m_vecShownTabs;
};
