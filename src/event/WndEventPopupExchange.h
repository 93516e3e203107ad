#pragma once
#include "ui/FrameLayer.h"

class CEvent;
struct CEventExchangeInfo;

// One exchange of the exchange page: the reward, the material held and needed, the exchanges done and
// the count to exchange, chosen with the buttons or typed (at most three digits).
class CWndEventPopupExchangeTypePanel : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndEventPopupExchangeTypePanel)
public:
    enum {
        kFrameId = 1472,
        kReward = 1320,
        kMaterial = 1331,
        kRewardName = 1371,
        kRewardTotal = 1382,
        kMaterialCount = 1393,
        kDone = 1404,
        kLimitCaption = 1407,
        kLevel = 1408,
        kExchange = 1043,
        kLess = 1054,
        kMore = 1055,
        kCount = 1206,
        kMostTyped = 999
    };
    int GetFrameId() const override { return kFrameId; }
    bool OnControlEventHandler(CEvent* event) override;
    void Make(const CEventExchangeInfo& info, int slot);
    void UpdateCountInfo();
    // The pieces of the item the inventory holds.
    static int GetItemCount(int itemIndex);
    // How many exchanges the materials and the limit allow; never below 1 (the server answers a first
    // exchange without materials). A material needed 0 times sets no bound of its own.
    int GetCanItemExchangeMaxCount() const;
    int GetSlot() const { return m_nSlot; }
    int GetChosenCount() const { return m_nCount; }

private:
    // The count steps down to 1 or up to what can be exchanged.
    void OnButton_Less();
    void OnButton_More();
    const CEventExchangeInfo* Info() const; // looked up again: a new event list replaces the slots
    void ShowCount();
    void OnCountTyped(CEvent* event);
    void Exchange();

    int m_nSlot = -1;
    int m_nCount = 1;
};

// The exchange page of the event popup: the event's name and period and one row per offered exchange.
// Rebuilt on selection and after every exchange answer, keeping the scroll position.
class CWndEventPopupExchangeType : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndEventPopupExchangeType)
public:
    enum { kFrameId = 1469, kList = 1423, kName = 1371, kPeriod = 1393, kGap = 2 };
    ~CWndEventPopupExchangeType() override;
    int GetFrameId() const override { return kFrameId; }
    void SetInfo();
    CWndEventPopupExchangeTypePanel* GetRow(int slot) const;
};
