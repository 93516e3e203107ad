#pragma once
#include "ui/FrameLayer.h"

// The coin charge popup the wallet opens when rubies are short: the price asked (1371) and the rubies
// missing (1382); 1043 leads to the shop's money tab, 1054 closes.
class CWndCoinChargePopUp : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndCoinChargePopUp)
public:
    enum : int { kNeeded = 1371, kShort = 1382, kToShop = 1043, kClose = 1054 };
    int GetFrameId() const override;
    void SetNotEnoughCoinText(long long price, long long shortfall);
    void OnButtonClick(plat::core::Ref* sender, int id) override;
    void OnBnClickedButton1();
    void OnBnClickedButton2();
    long long GetPrice() const { return m_nPrice; }
    long long GetShortfall() const { return m_nShortfall; }

private:
    long long m_nPrice = 0;
    long long m_nShortfall = 0;
};

// The gold charge popup the wallet opens when gold is short: the gold missing (1382, comma-grouped); 1043
// leads to the shop's money tab, 1054 closes.
class CWndGoldChargePopup : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndGoldChargePopup)
public:
    enum : int { kShort = 1382, kToShop = 1043, kClose = 1054 };
    int GetFrameId() const override;
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    void SetNotEnoughGoldText(long long shortfall);
    bool OnControlEventHandler(CEvent* event) override;
    void OnButton_Button1(CEvent*);
    void OnButton_Button2(CEvent*);
    long long GetShortfall() const { return m_nShortfall; }

private:
    long long m_nShortfall = 0;
};
