#pragma once
#include <memory>
#include <string>

#include "controls/PanelControl.h"
#include "ui/FrameLayer.h"

class CInventoryControl;
class CItem;
class CListControl;
struct PropBattleFieldShop;

// The battlefield lobby (frame 1017), full screen: the information (1686), ranking (1690) and shop
// (1691) pages and the player's tier medals.
class CWndBattleField : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndBattleField)
public:
    enum { kTabInfo = 1686, kTabRanking = 1690, kTabShop = 1691, kLabelMedals = 1371, kPagePlace = 1087 };
    CWndBattleField();
    ~CWndBattleField() override;
    int GetFrameId() const override;
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    plat::scene::Node* MakeCustomControl(CPropWndCtrl* record) override;
    void OnButtonClick(plat::core::Ref* sender, int id) override;
    CFrameLayer* GetCurrentPage() const { return m_pPage; }

private:
    int m_nTab = 0;
    CFrameLayer* m_pPage = nullptr;
    plat::core::Vec2 m_pagePos;
};

// The lobby's information page (frame 1026): the small battlefield's figures, the players waiting and
// the one button that applies, cancels the application or re-enters a running game (2745).
class CTabBattleFieldInfo : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CTabBattleFieldInfo)
public:
    enum {
        kBtnApply = 1043,
        kBtnChatOption = 1054,
        kTab = 1686,
        kLabelZero = 1408,
        kLabelFifth = 1409,
        kLabelPlayers = 1410,
        kLabelMinutes = 1411,
        kLabelWaiting = 1374,
    };
    ~CTabBattleFieldInfo() override;
    int GetFrameId() const override;
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    void OnButtonClick(plat::core::Ref* sender, int id) override;
    // The apply button from the battlefield's state: re-enter, cancel or apply, disabled out of hours.
    void UpdateStatus();
    void SetWaitCountInfo(int count);
    void SetBtnEnable(bool enable);

private:
    void OnButton_ChatOption();
    void OnButton_Apply();
    void SetInfo();
    void SetCaption(const char* key);
};

struct BattleFieldUser;

// The lobby's weekly ranking page (frame 1031): the weekly list (1423), rank icons for the first three,
// and the player's own row with his rank's change since last week.
class CTabBattleFieldRanking : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CTabBattleFieldRanking)
public:
    enum {
        kList = 1423,
        kRank = 1371,
        kChange = 1382,
        kName = 1393,
        kLevel = 1372,
        kWins = 1407,
        kLosses = 1409,
        kScore = 1411,
    };
    ~CTabBattleFieldRanking() override;
    int GetFrameId() const override;
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    // The weekly list of the battlefield, in the order received.
    void SetList();
    void SetMyInfo(const BattleFieldUser& record);
    // A signed number with thousands commas.
    static std::string SignedComma(long long value);

private:
};

// One good of the battlefield shop's list (a row of 282 x 77): its icon, name, price and buy button. The
// row owns the item it shows, built from the good's item index.
class CPanelBattleFieldShop : public CPanelControl {
    RTTI_DECLARE(CPanelBattleFieldShop)
public:
    static constexpr float kWidth = 282, kHeight = 77;
    static CRTTI* CreateObject();
    static CPanelBattleFieldShop* create();

    bool init() override;
    void SetBackGround(const std::string& image, int style) override;
    // Builds the row of the good, its touches reporting to the list.
    using CPanelControl::MakePanel; // the other overloads stay callable
    void MakePanel(const PropBattleFieldShop& record, CListControl* list);
    CItem* GetItem() const { return m_pItem.get(); }
    int GetItemIndex() const { return m_nItemIndex; }
    int GetShopId() const { return m_nShopId; }
    int GetPrice() const { return m_nPrice; }
    plat::scene::MenuItem* GetBuyButton() const { return m_pBuy; }

protected:
    ~CPanelBattleFieldShop() override;

private:
    int m_nItemIndex = 0;
    int m_nShopId = 0;
    int m_nPrice = 0;
    std::unique_ptr<CItem> m_pItem;
    plat::scene::MenuItem* m_pBuy = nullptr;
};

// The lobby's shop page (frame 1050): the goods of the battlefield shop table (1423), skipping empty
// entries, and the player's bag (1718, 5 x 4 a page, 7 pages). A good's row opens its tooltip, its buy
// button the purchase question; a bag slot opens the item's tooltip; 1043 sorts the bag.
class CTabBattleFieldShop : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CTabBattleFieldShop)
public:
    enum { kList = 1423, kGrid = 1718, kBtnArrange = 1043 };
    ~CTabBattleFieldShop() override;
    int GetFrameId() const override;
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    plat::scene::Node* MakeCustomControl(CPropWndCtrl*) override { return nullptr; }
    void OnButtonClick(plat::core::Ref* sender, int id) override;
    void OnControlNotify(plat::core::Ref* row, plat::core::Ref* control) override;
    void OnShortcutClick(plat::core::Ref* sender, int position, int bag) override;
    // The bag grid drawn again from the player's bag.
    void UpdateInventory();
    CInventoryControl* GetGrid() const { return m_pGrid; }

private:
    void SetProduct();
    void SetInventory();
    CInventoryControl* m_pGrid = nullptr;
};

// The battlefield shop's purchase question (frame 1101): "<item>을(를) 구입하시겠습니까?" and the total;
// buy (1054) sends one purchase (2750) and closes, 1043 closes without buying.
class CWndBattleFieldShopTrade : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndBattleFieldShopTrade)
public:
    enum { kLabelQuestion = 1371, kLabelTotal = 1089, kBtnClose = 1043, kBtnBuy = 1054 };
    ~CWndBattleFieldShopTrade() override;
    int GetFrameId() const override;
    void OnButtonClick(plat::core::Ref* sender, int id) override;
    void SetItem(int shopId, int itemIndex, int price, int count);
    int GetTotal() const { return m_nTotal; }

private:
    void OnButton_Buy();
    void CloseLater();
    int m_nShopId = 0;
    int m_nItemIndex = 0;
    int m_nCount = 0;
    int m_nTotal = 0;
    bool m_bClosing = false;
};
