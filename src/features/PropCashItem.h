#pragma once
#include <string>
#include <vector>

#include "data/PropBase.h"
#include "data/TableRows.h"

// One step of a price ladder: rubies, or a number of coin items.
struct CashPair {
    int price = 0;
    int count = 0;
    CashPair() = default;
    CashPair(int p, int c) : price(p), count(c) {}
    bool operator==(const CashPair&) const = default;
};

// One cash price: a ladder of steps for the first, second, ... purchase.
struct PropCashItem {
    std::vector<CashPair> steps;
    CashPair first{-1, -1}; // step 0, (-1, -1) while the ladder is empty
    int id = 0;
    int value2 = 0;
    int value3 = 0;
    int coinItem = 0; // the item that may pay instead of rubies; 0: none
    int value5 = 0;
    std::string text1, text2;
    bool operator==(const PropCashItem&) const = default;
};

// A timed price event: 11 ints, the first its id.
struct PropTimeEvent {
    int values[11] = {};
    bool operator==(const PropTimeEvent&) const = default;
};

// The cash prices of every feature that charges rubies or coin items.
//
// configure/propcoinitem.dat:
//   u16 size word S (id space) | u16 record count N | N prices:
//     u16 id | u16 value 2 | u32 value 3 | u16 coin item | u16 step count K |
//     K x {u32 base price | 12 x u32 price per language 0-11 | u16 coin count} |
//     i32 value 5 | text 1, text 2 (12 strings each, the configured language kept)
//   u16 size word T | u16 event count M | M x 11 x i32 (entry [first int] of a list of T)
// A step costs its base price, or the configured language's price when that language is not 0 and
// the price is above 0.
class CPropCashItem : public CPropBase {
    DECLARE_PROP_INSTANCE(CPropCashItem)
public:
    using CPropBase::Load;
    void Load(CAr& ar) override;
    void Clear() override;
    int GetRecordCount() const override { return static_cast<int>(m_records.GetRecordCount()); }

    // Null for an id outside the index or one no record carries.
    PropCashItem* GetPropCash(int priceId) const { return m_records.At(priceId); }
    // The first step's price (ruby) or coin count; 0 without a record.
    int GetCashItemPrice(int priceId, bool ruby) const;
    // The price of a 0-based step; 0 without a record or outside the ladder.
    int GetCashItemPrice(int priceId, int step) const;
    const PropTimeEvent* GetPropTimeEvent(int id) const { return EntryAt(m_vecTimeEvent, id); }

private:
    CPropCashItem() = default;

    CRecordBlock<PropCashItem> m_records;
    std::vector<PropTimeEvent> m_vecTimeEvent;
};
DECLARE_PROP_GLOBAL(CPropCashItem)
