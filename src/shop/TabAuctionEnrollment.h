#pragma once
#include <cstdint>
#include <string>

#include "item/Item.h"
#include "platform/core/geometry.h"
#include "ui/FrameLayer.h"

class CEvent;
class CListControl;

// The registration window: the item to sell (a copy), the count (edit 1206, at most 3 digits) and the
// total price (edit 1207, at most 9 digits), the price per unit, register (1043) and close (1054).
class CWndAuctionRegUnit : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndAuctionRegUnit)
public:
    static constexpr int kFrameId = 1344;
    enum : int {
        kSlot = 1320,
        kName = 1371,
        kCountEdit = 1206,
        kPriceEdit = 1207,
        kGoldUnit = 1278,
        kRubyUnit = 1080,
        kGoldMarket = 1279,
        kRubyMarket = 1076,
        kGoldMark = 1548,
        kRegister = 1043,
        kClose = 1054
    };
    // The edit control's events.
    enum : int { kEditBegan = 0, kEditChanged = 1, kEditEnded = 2, kEditConfirmed = 3 };

    ~CWndAuctionRegUnit() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    bool OnControlEventHandler(CEvent* event) override;

    void MakeIcon(CItem* item);
    void SetPriceInfo(float, float, float, int);
    bool CheckRegValue() const;
    void OnButton_Button1(CEvent*);
    void OnEdit_Edit1(CEvent* event);
    void OnEdit_Edit2(CEvent* event);

    uint64_t GetCount() const { return m_nCount; }
    uint64_t GetPrice() const { return m_nPrice; }
    CItem* GetItem() { return &m_item; }
    // The price per unit as the controls show it: the whole part and its fraction.
    static void UnitPrice(uint64_t price, uint64_t count, uint64_t& whole, double& fraction);

private:
    void ShowUnit(int goldId, int rubyId);
    std::string EditText(int id) const;

    CItem m_item;
    uint64_t m_nCount = 1;
    uint64_t m_nPrice = 0;
};

// One own listing: the item, the price, the time left (or "등록 대기중" before the sale is active) and
// the cancel button, which asks first. Destroyed, it closes its open question.
class CPanelAuctionList2 : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CPanelAuctionList2)
public:
    static constexpr int kFrameId = 1084;
    enum : int {
        kSlot = 1320,
        kName = 1371,
        kGold = 1278,
        kRubies = 1080,
        kTime = 1393,
        kCancel = 1043,
        kCount = 1382
    };
    static CPanelAuctionList2* create();
    ~CPanelAuctionList2() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    bool OnControlEventHandler(CEvent* event) override;
    void MakeIcon(long long listingId, int price, CItem* item, unsigned long long endTime, bool registered);
    void OnButton_Button1(CEvent*);
    void OnAuctionCancelPopUp(CEvent* event);
    long long GetListingId() const { return m_nListingId; }
    int GetPrice() const { return m_nPrice; }

private:
    std::string AlertKey() const;

    CItem m_item;
    long long m_nListingId = 0;
    int m_nPrice = 0;
};

// The registration page (tab 1690): the equipment tab in its auction view (only listable items), and
// the list of own listings (1423) with the sale slots used (label 1408).
class CTabAuctionEnrollment2 : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CTabAuctionEnrollment2)
public:
    static constexpr int kFrameId = 1210;
    static constexpr int kSaleSlots = 8;
    enum : int { kList = 1423, kSlotsLabel = 1408, kEquipPlace = 1018 };

    ~CTabAuctionEnrollment2() override;
    int GetFrameId() const override { return kFrameId; }
    plat::scene::Node* MakeCustomControl(CPropWndCtrl* record) override;
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    bool OnControlEventHandler(CEvent* event) override;

    void UpdateItemRegCount();
    void MakeItemList(long long listingId, int price, CItem* item, unsigned long long endTime, bool registered);
    void ClearItem(long long listingId);
    void ClearList();
    // After the own-list answer's rows: lays the list out and counts the used slots.
    void EndList(int used);
    int GetUsedSlots() const { return m_nUsedSlots; }
    int GetRowCount() const;

private:
    plat::core::Vec2 m_vEquipPlace{0, 0};
    int m_nUsedSlots = 0;
    int m_nSlotCount = 0;
    CListControl* m_pList = nullptr;
};
