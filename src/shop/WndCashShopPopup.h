#pragma once
#include <string>
#include <vector>

#include "ui/FrameLayer.h"

struct CashItemInfo;
class CEvent;

// A popup of the cash shop that shows one goods: it keeps the goods' key and looks the goods up in the
// catalogue when it acts, so that a new catalogue never leaves it on a deleted record.
class CCashShopGoodsPopup : public CFrameLayer {
public:
    virtual void SetData(const CashItemInfo* goods);
    const std::string& GetKey() const { return m_strKey; }
    // The goods shown, null when the catalogue no longer holds them.
    CashItemInfo* GetGoods() const;

protected:
    // The text in scroll control 1609: font 9, `width` wide, as tall as it runs.
    void SetScrollText(const std::string& text, float width);

private:
    std::string m_strKey;
};

// The purchase popup (frame 1144) and the pet purchase popup (1253): the goods' name, description and
// icon, the price of the chosen quantity next to the balance of its currency, the quantity buttons and
// box for goods sold in quantity, and the buy button, enabled when the goods may be bought now. Buying
// checks the balance for the whole quantity (a shortage opens the wallet's charge popup and closes this
// one) and sends the purchase.
//
//   1043 cancel, 1054 buy, 1055/1056/1057 add 1/5/10, 1058 the most affordable, 1059 back to 1,
//   1206 the quantity box, 1382 name, 1408 quantity, 1404 hidden for real money, 1409 real-money price,
//   1518 icon, 1609 description; price / balance pairs: rubies 1080/1076, gold 1278/1279,
//   mileage 1682/1172, tier medals 1224/1009.
class CCashShopBuyPopup : public CCashShopGoodsPopup {
public:
    enum : int {
        kCancel = 1043,
        kBuy = 1054,
        kAdd1 = 1055,
        kAdd5 = 1056,
        kAdd10 = 1057,
        kAddMax = 1058,
        kInit = 1059,
        kQuantityBox = 1206,
        kName = 1382,
        kQuantity = 1408,
        kPriceArea = 1404,
        kMoneyPrice = 1409,
        kIcon = 1518,
    };
    struct CurrencyPair {
        int priceKind, price, balance;
    };
    static constexpr CurrencyPair kPairs[4] = {{2, 1080, 1076}, {4, 1278, 1279}, {5, 1682, 1172}, {6, 1224, 1009}};

    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    void SetData(const CashItemInfo* goods) override;
    bool OnControlEventHandler(CEvent* event) override;
    plat::scene::Node* MakeCustomControl(CPropWndCtrl*) override { return nullptr; }
    void SetItemCount();
    void SetQty(bool shown);
    void GetItemMaxCheck();
    void GetItemInputMaxCheck();
    void OnQuantity(int add);
    void OnButton_Add1();
    void OnButton_Add5();
    void OnButton_Add10();
    void OnBnClickedButtonAddMax();
    void OnBnClickedButtonInit();
    void OnEdit_Edit1(CEvent* event);
    void OnBnClickedButton1();
    void OnBnClickedButton2();

    int GetQuantity() const { return m_nQuantity; }
    float GetTotalPrice() const { return m_fTotalPrice; }

protected:
    explicit CCashShopBuyPopup(bool pet) : m_bPet(pet) {}

private:
    // The wallet's amount of the price kind (0 for kinds without a pair).
    static unsigned long long Balance(int priceKind);

    const bool m_bPet;
    int m_nQuantity = 1;
    float m_fUnitPrice = 0;
    float m_fTotalPrice = 0;
    int m_nPriceType = 0;
    int m_nLimitCount = 0;
};

class CWndCashShopPopup : public CCashShopBuyPopup {
    FRAME_INSTANCE_DECLARE(CWndCashShopPopup)
public:
    static constexpr int kFrameId = 1144;
    CWndCashShopPopup() : CCashShopBuyPopup(false) {}
    ~CWndCashShopPopup() override;
    int GetFrameId() const override { return kFrameId; }
};

// The pet's popup: the purchase popup without the icon; a typed quantity is taken as typed. The pet of
// the goods' first item plays its looping "idle" over the area of layout control 1035; the popup owns
// the preview and the cache entries of its pages, released when it shows another goods or leaves.
class CWndCashShopPetPopup : public CCashShopBuyPopup {
    FRAME_INSTANCE_DECLARE(CWndCashShopPetPopup)
public:
    static constexpr int kFrameId = 1253;
    static constexpr int kPreviewArea = 1035;
    CWndCashShopPetPopup() : CCashShopBuyPopup(true) {}
    ~CWndCashShopPetPopup() override;
    int GetFrameId() const override { return kFrameId; }
    plat::scene::Node* MakeCustomControl(CPropWndCtrl* record) override;
    void SetData(const CashItemInfo* goods) override;
    void onExit() override;

    plat::scene::Node* GetPreview() const { return m_pPreview; }
    const std::vector<std::string>& GetPreviewTextures() const { return m_vecPreviewTextures; }
    // The bottom centre of the preview area, in the popup's space.
    plat::core::Vec2 GetPreviewAnchor() const;

private:
    void RemovePreview();

    plat::scene::Node* m_pPreview = nullptr; // a child
    std::vector<std::string> m_vecPreviewTextures;
    bool m_bPreviewArea = false;
    int m_nAreaLeft = 0, m_nAreaTop = 0, m_nAreaWidth = 0, m_nAreaHeight = 0;
};

// The goods' name (1382) and detail text (1609); 1054 closes.
class CWndCashShopDetailPopup : public CCashShopGoodsPopup {
    FRAME_INSTANCE_DECLARE(CWndCashShopDetailPopup)
public:
    static constexpr int kFrameId = 1212;
    ~CWndCashShopDetailPopup() override;
    int GetFrameId() const override { return kFrameId; }
    void SetData(const CashItemInfo* goods) override;
    bool OnControlEventHandler(CEvent* event) override;
    void OnButton_Button2() { Delete(); }
};
