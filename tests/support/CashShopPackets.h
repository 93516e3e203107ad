#pragma once
// Goods records and the cash shop's message bodies, as the game server sends them.
#include <string>

#include "support/RoadPackets.h"

namespace umbtest {

struct CashGoods {
    std::string key;
    int category = 1;
    std::string productId;
    std::string name;
    std::string desc;
    std::string detail;
    int priceKind = 2;
    float price = 0;
    int icon = 0;
    bool badge1 = false, badge2 = false;
    int itemIndex[3] = {};
    int itemCount[3] = {};
    bool itemFlag[3] = {};
    int showItem = 0, showCount = 0;
    int values[4] = {};
    int levelMin = 0, levelMax = 0;
    int limitType = 0, limitCount = 0;
    long long saleStart = 0, saleEnd = 0;
    int freeInterval = 0;
    bool badge3 = false;
    int discount = 0;
    bool featured = false;
    bool quantity = false;
    int guildLevel = 0;
};

inline Body& PutGoods(Body& body, const CashGoods& g) {
    body.str(g.key).u8(g.category).str(g.productId).str(g.name).str(g.desc).str(g.detail);
    body.u8(g.priceKind).f32(g.price).u16(g.icon).b(g.badge1).b(g.badge2);
    for (int i = 0; i < 3; ++i) body.u16(g.itemIndex[i]).u16(g.itemCount[i]).b(g.itemFlag[i]);
    body.u16(g.showItem).u16(g.showCount).b(false);
    for (int v : g.values) body.i32(v);
    body.u8(g.levelMin).u16(g.levelMax).u8(g.limitType).u8(g.limitCount).i64(g.saleStart).i64(g.saleEnd);
    body.u8(g.freeInterval).b(g.badge3).u8(g.discount).b(g.featured).b(g.quantity).u8(g.guildLevel);
    return body;
}

// A catalogue page as the body of 2048 carries it: i32 key | bool first | u8 n | records | bool last
// (continuation pages only).
template <class Goods> Bytes CataloguePage(int key, bool first, const Goods& goods, bool last) {
    Body body;
    body.i32(key).b(first).u8(static_cast<unsigned>(goods.size()));
    for (const CashGoods& g : goods) PutGoods(body, g);
    if (!first) body.b(last);
    return body;
}

} // namespace umbtest
