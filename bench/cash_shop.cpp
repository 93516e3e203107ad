// A first catalogue page of 255 goods (2048) read and filed by the cash shop's catalogue, each record
// with its name, description and detail texts, eight categories, every fifth goods for real money and
// every ninth featured: the earlier page's records are deleted, each record is read, its price text
// made and the record filed in the whole list, the money list, the featured list and its category's
// list. Beside it a plain loop doing the same over the same bytes: the same fields read into a plain
// record of the same texts made with new, the price text printed, and the record pushed onto four
// vectors, its category's found by index. Goal: at most 1.5 times the plain loop.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "core/Ar.h"
#include "core/LogText.h"
#include "shop/CashShopMgr.h"
#include "support/CashShopPackets.h"

namespace {

constexpr int kGoods = 255;

const umbtest::Bytes& ThePage() {
    static const umbtest::Bytes body = [] {
        std::vector<umbtest::CashGoods> goods;
        for (int i = 0; i < kGoods; ++i) {
            umbtest::CashGoods g;
            g.key = "GOODS" + std::to_string(i);
            g.category = 1 + i % 8;
            g.name = "상품 이름 " + std::to_string(i);
            g.desc = "상품 " + std::to_string(i) + " 의 설명입니다. 구매 후 가방으로 들어갑니다.";
            g.detail = "자세한 내용 " + std::to_string(i);
            g.priceKind = i % 5 == 0 ? 1 : 2;
            g.productId = i % 5 == 0 ? "gem_" + std::to_string(i) : "";
            g.price = i % 3 == 0 ? 1234.5f + static_cast<float>(i) : static_cast<float>(100 * i);
            g.icon = i;
            g.itemIndex[0] = 100 + i, g.itemCount[0] = 1;
            g.limitType = i % 11, g.limitCount = 3;
            g.featured = i % 9 == 0;
            g.quantity = true;
            goods.push_back(g);
        }
        const umbtest::Bytes page = umbtest::CataloguePage(9, true, goods, false);
        return umbtest::Bytes(page.begin() + 5, page.end()); // past the key and the first-page flag
    }();
    return body;
}

void BM_CashShopPageFiled(benchmark::State& state) {
    CLogText::m_bLogEnable = false;
    umbtest::Bytes bytes = ThePage();
    CCashShopMgr* shop = CCashShopMgr::GetInstance();
    for (auto _ : state) {
        CAr ar(bytes.data(), static_cast<unsigned>(bytes.size()), 1);
        shop->SerializeClient(ar, true);
        benchmark::DoNotOptimize(shop->GetAllList().data());
    }
    if (shop->GetAllList().size() != static_cast<size_t>(kGoods)) state.SkipWithError("the page was not filed whole");
    state.SetItemsProcessed(state.iterations() * kGoods);
    CCashShopMgr::DestroyInstance();
}

struct PlainGoods {
    std::string key, productId, name, desc, detail, price;
    int category = 0, priceKind = 0, icon = 0, items[3][2] = {}, showItem = 0, showCount = 0, values[4] = {};
    int levelMin = 0, levelMax = 0, limitType = 0, limitCount = 0, freeInterval = 0, discount = 0, guildLevel = 0;
    float fprice = 0;
    bool badges[3] = {}, flags[3] = {}, spare = false, featured = false, quantity = false;
    long long saleStart = 0, saleEnd = 0;
};

void BM_PlainPageFill(benchmark::State& state) {
    umbtest::Bytes bytes = ThePage();
    std::vector<PlainGoods*> all, money, featured;
    std::array<std::vector<PlainGoods*>, 256> categories;
    for (auto _ : state) {
        for (PlainGoods* g : all) delete g;
        all.clear(), money.clear(), featured.clear();
        for (auto& list : categories) list.clear();
        CAr ar(bytes.data(), static_cast<unsigned>(bytes.size()), 1);
        const unsigned count = ar.GetByte();
        for (unsigned i = 0; i < count; ++i) {
            auto* g = new PlainGoods;
            g->key = ar.GetString();
            g->category = ar.GetByte();
            g->productId = ar.GetString();
            g->name = ar.GetString();
            g->desc = ar.GetString();
            g->detail = ar.GetString();
            g->priceKind = ar.GetByte();
            g->fprice = ar.GetFloat();
            char text[48];
            std::snprintf(text, sizeof text, "%.2f", static_cast<double>(g->fprice));
            g->price = text;
            g->icon = ar.GetWord();
            g->badges[0] = ar.GetBool(), g->badges[1] = ar.GetBool();
            for (int k = 0; k < 3; ++k) g->items[k][0] = ar.GetWord(), g->items[k][1] = ar.GetWord(), g->flags[k] = ar.GetBool();
            g->showItem = ar.GetWord(), g->showCount = ar.GetWord(), g->spare = ar.GetBool();
            for (int& v : g->values) v = ar.GetInt();
            g->levelMin = ar.GetByte(), g->levelMax = ar.GetWord(), g->limitType = ar.GetByte(), g->limitCount = ar.GetByte();
            g->saleStart = ar.GetInt64(), g->saleEnd = ar.GetInt64();
            g->freeInterval = ar.GetByte(), g->badges[2] = ar.GetBool(), g->discount = ar.GetByte();
            g->featured = ar.GetBool(), g->quantity = ar.GetBool(), g->guildLevel = ar.GetByte();
            all.push_back(g);
            if (g->priceKind == 1) money.push_back(g);
            if (g->featured) featured.push_back(g);
            categories[static_cast<size_t>(g->category & 0xFF)].push_back(g);
        }
        benchmark::DoNotOptimize(all.data());
    }
    if (all.size() != static_cast<size_t>(kGoods)) state.SkipWithError("the page was not read whole");
    for (PlainGoods* g : all) delete g;
    state.SetItemsProcessed(state.iterations() * kGoods);
}

} // namespace

BENCHMARK(BM_CashShopPageFiled)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainPageFill)->Unit(benchmark::kMicrosecond);
