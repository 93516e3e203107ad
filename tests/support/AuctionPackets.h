#pragma once
// Bodies of the auction's answers as the server writes them, with their item records in the form
// CItem::Serialize reads: a head and an empty pack for items whose record has no tail (potions,
// gems), so the bytes stand written by hand.
#include <string>
#include <vector>

#include "support/RoadPackets.h"

namespace umbtest {

struct AuctionItem {
    unsigned id = 0;
    unsigned index = 0;
    int count = 1;
};

// An item record of an item with no tail: u32 id, u16 index, u16 count, u16 flags, i64 expiry, i32
// extra, bool lock, u8 pack size 0 (24 bytes).
inline void AuctionItemBody(Body& body, const AuctionItem& item) {
    body.u32(item.id).u16(item.index).u16(static_cast<unsigned>(item.count)).u16(0).i64(0).i32(0).b(false).u8(0);
}

struct AuctionSale {
    long long id = 0;
    int price = 0;
    unsigned long long end = 0;
    AuctionItem item;
    bool registered = true; // the own list's flag
};

// 1797: u8 n | i32 page count | n x (i64 id, i32 price, u64 end, item record)
inline Bytes AuctionListBody(const std::vector<AuctionSale>& sales, int pages) {
    Body body;
    body.u8(static_cast<unsigned>(sales.size())).i32(pages);
    for (const AuctionSale& s : sales) {
        body.i64(s.id).i32(s.price).u64(s.end);
        AuctionItemBody(body, s.item);
    }
    return body;
}

// 1793: u8 n | n x (i64 id, i32 price, u64 end, bool registered, item record)
inline Bytes AuctionMyListBody(const std::vector<AuctionSale>& sales) {
    Body body;
    body.u8(static_cast<unsigned>(sales.size()));
    for (const AuctionSale& s : sales) {
        body.i64(s.id).i32(s.price).u64(s.end).b(s.registered);
        AuctionItemBody(body, s.item);
    }
    return body;
}

struct AuctionSold {
    int first = 0, second = 0;
    long long date = 0;
    AuctionItem item;
};

// 1800: u8 n | n x (i32 first, i32 second, i64 date, item record) | i32 page | i32 last page
inline Bytes AuctionSellListBody(const std::vector<AuctionSold>& rows, int page, int last) {
    Body body;
    body.u8(static_cast<unsigned>(rows.size()));
    for (const AuctionSold& r : rows) {
        body.i32(r.first).i32(r.second).i64(r.date);
        AuctionItemBody(body, r.item);
    }
    body.i32(page).i32(last);
    return body;
}

} // namespace umbtest
