// A first catalogue page of 255 goods (2048) read and filed by the cash shop's catalogue, each record
// with its name, description and detail texts, eight categories, every fifth goods for real money and
// every ninth featured: the earlier page's records are deleted, each record is read, its price text
// made and the record filed in the whole list, the money list, the featured list and its category's
// list. Beside it a plain loop doing the same over the same bytes with a plain cursor: the same fields
// read into a plain record of the same texts made with new, the price text printed, and the record
// pushed onto four vectors, its category's found by index. Goal: at most 1.5 times the plain loop.
//
// The open shop's rows told of new buy limits: `UpdatePanelAll` over the 200 rows of the package tab
// (goods of every limit type, every third discounted, every fifth for real money), each row's price,
// limit type and bought count written again from the limit state. Beside it a plain key-indexed map
// doing the same lookups (the goods' bought count by key, the currency picture by path) and the same
// label texts, pictures and visibility writes on engine labels and sprites. Goal: at most twice the map.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <unordered_map>
#include <vector>

#include "controls/LabelControl.h"
#include "core/Ar.h"
#include "core/LogText.h"
#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "core/StringUtil.h"
#include "data/LocalText.h"
#include "platform/core/ref.h"
#include "platform/gfx/texture_cache.h"
#include "platform/scene/label.h"
#include "platform/scene/sprite.h"
#include "shop/CashShopMgr.h"
#include "shop/CashShopSpecial.h"
#include "shop/PanelCashShop.h"
#include "shop/TabCashShopList.h"
#include "shop/WndCashShop.h"
#include "support/CashShopPackets.h"
#include "support/ShopLayouts.h"
#include "support/UiBenchFolder.h"
#include "support/WindowStage.h"
#include "ui/LangManager.h"
#include "ui/TextureManager.h"
#include "world/User2D.h"

#include "plain_reader.h"
#include "plain_text.h"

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
        benchplain::Reader ar(bytes.data(), bytes.size());
        const unsigned count = ar.Take<uint8_t>();
        for (unsigned i = 0; i < count; ++i) {
            auto* g = new PlainGoods;
            g->key = ar.Text();
            g->category = ar.Take<uint8_t>();
            g->productId = ar.Text();
            g->name = ar.Text();
            g->desc = ar.Text();
            g->detail = ar.Text();
            g->priceKind = ar.Take<uint8_t>();
            g->fprice = ar.Take<float>();
            char text[48];
            std::snprintf(text, sizeof text, "%.2f", static_cast<double>(g->fprice));
            g->price = text;
            g->icon = ar.Take<uint16_t>();
            g->badges[0] = ar.Flag(), g->badges[1] = ar.Flag();
            for (int k = 0; k < 3; ++k)
                g->items[k][0] = ar.Take<uint16_t>(), g->items[k][1] = ar.Take<uint16_t>(), g->flags[k] = ar.Flag();
            g->showItem = ar.Take<uint16_t>(), g->showCount = ar.Take<uint16_t>(), g->spare = ar.Flag();
            for (int& v : g->values) v = ar.Take<int32_t>();
            g->levelMin = ar.Take<uint8_t>(), g->levelMax = ar.Take<uint16_t>(), g->limitType = ar.Take<uint8_t>(),
            g->limitCount = ar.Take<uint8_t>();
            g->saleStart = ar.Take<int64_t>(), g->saleEnd = ar.Take<int64_t>();
            g->freeInterval = ar.Take<uint8_t>(), g->badges[2] = ar.Flag(), g->discount = ar.Take<uint8_t>();
            g->featured = ar.Flag(), g->quantity = ar.Flag(), g->guildLevel = ar.Take<uint8_t>();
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

constexpr int kRows = 200;

umbtest::CashGoods RowGoods(int i) {
    umbtest::CashGoods g;
    g.key = "ROW" + std::to_string(i);
    g.category = 1;
    g.name = "상품 " + std::to_string(i);
    g.priceKind = i % 5 == 0 ? 1 : 2;
    g.price = 100.0f + static_cast<float>(i) * 10.5f;
    g.discount = i % 3 == 0 ? 20 : 0;
    g.limitType = i % 11;
    g.limitCount = 5;
    g.quantity = true;
    return g;
}

// The shop window over its layouts with the package tab's 200 rows, and the limit state of every goods.
class OpenShop {
public:
    OpenShop() {
        for (const auto& [name, bytes] : umbtest::BuildWindowFiles(umbtest::ShopLayouts())) m_folder.Write(name, bytes);
        m_folder.Write(PrefixPath::gui + "/base/small_cash_bar.png", umbtest::UiBenchFolder::Png(16, 16));
        m_folder.Use();
        m_player.SetLevel(30);
        m_player.ApplyActiveObj();
        m_parent = plat::scene::Node::create();
        m_parent->retain();
        m_window = dynamic_cast<CWndCashShop*>(CFrameLayer::CreateByClassName("CWndCashShop"));
        if (m_window) m_window->InitializeFrame(m_parent, false, nullptr);
        std::vector<umbtest::CashGoods> first, last;
        for (int i = 0; i < kRows; ++i) (i < kRows / 2 ? first : last).push_back(RowGoods(i));
        File(umbtest::CataloguePage(9, true, first, false), true);
        File(umbtest::CataloguePage(9, false, last, true), false);
        CCashShopSpecial* special = CCashShopSpecial::GetInstance();
        for (int i = 0; i < kRows; ++i) {
            // str key | u8 limit type | u16 bought | i64 time, as 1944 brings it
            umbtest::BodyReader limit(
                umbtest::Body().str("ROW" + std::to_string(i)).u8(1).u16(static_cast<unsigned>(i % 4)).i64(0));
            special->UpdateBuyLimit(limit.ar);
        }
    }
    ~OpenShop() {
        if (m_window) m_window->release();
        m_parent->release();
        plat::core::PoolManager::drain();
        CCashShopSpecial::DestroyInstance();
        CCashShopMgr::DestroyInstance();
        CObj2D::ClearActiveObj();
    }
    CWndCashShop* Window() const { return m_window; }
    std::vector<CPanelCashShop*> Rows() const {
        CTabCashShopList* page = m_window ? m_window->GetTabClass() : nullptr;
        return page ? page->GetRows() : std::vector<CPanelCashShop*>{};
    }

private:
    static void File(const umbtest::Bytes& page, bool first) {
        umbtest::Bytes body(page.begin() + 5, page.end());
        CAr ar(body.data(), static_cast<unsigned>(body.size()), 1);
        CCashShopMgr::GetInstance()->SerializeClient(ar, first);
    }
    umbtest::UiBenchFolder m_folder;
    CUser2D m_player;
    plat::scene::Node* m_parent = nullptr;
    CWndCashShop* m_window = nullptr;
};

void BM_UpdatePanelAll200(benchmark::State& state) {
    CLogText::m_bLogEnable = false;
    OpenShop shop;
    if (shop.Rows().size() != static_cast<size_t>(kRows)) {
        state.SkipWithError("the package tab has not its 200 rows");
        return;
    }
    for (auto _ : state) shop.Window()->UpdatePanelAll();
    state.SetItemsProcessed(state.iterations() * kRows);
}

// The bound of the rows' refresh: the same writes plainly over plain records and engine nodes. Per row
// its goods' key, limit, price and discount as a plain record and its labels and pictures as engine
// nodes; per refresh and row the bought count found by key in a hash map, the same visibility writes,
// the prices made into text (two decimals, thousands commas), the currency picture looked up in the
// texture cache by its path, and the limit's texts from a plain table.
struct PlainRow {
    std::string key;
    int limitType = 0, limitCount = 0, priceKind = 0, discount = 0;
    float price = 0;
    plat::scene::Label *limitTypeLabel = nullptr, *limitCountLabel = nullptr, *priceLabel = nullptr,
                       *beforeLabel = nullptr, *saleLabel = nullptr;
    plat::scene::Sprite *priceIcon = nullptr, *saleIcon = nullptr, *mark1 = nullptr, *mark2 = nullptr;
};

// A price as the shop shows it: whole amounts with thousands commas, cents with two decimals.
std::string PlainPrice(float value) {
    if (!(value >= 0.0f) || !std::isfinite(value) || value >= 1.8e19f) return "0";
    if (value >= 1e15f) return benchplain::Comma(static_cast<unsigned long long>(value));
    if (static_cast<long long>(value * 100.0f) % 100 == 0)
        return benchplain::Comma(static_cast<unsigned long long>(value));
    const long long whole = static_cast<long long>(value);
    const float fraction = value - static_cast<float>(whole);
    const long long tenThousandths = static_cast<long long>((static_cast<double>(fraction) + 0.0025) * 10000.0);
    char text[48];
    std::snprintf(text, sizeof text, "%.2f",
                  static_cast<double>(whole) + static_cast<double>(tenThousandths) / 10000.0);
    return text;
}

void BM_PlainRowsMap200(benchmark::State& state) {
    OpenShop shop;
    const tagFONTDATA* fontData = CLangManager::GetInstance()->GetCurrentFontData(1);
    const std::string font = fontData ? fontData->m_strFile : "";
    plat::scene::Node* layer = plat::scene::Node::create();
    layer->retain();
    std::vector<PlainRow> rows;
    std::unordered_map<std::string, int> bought;
    for (CPanelCashShop* row : shop.Rows()) {
        const CashItemInfo* goods = row->GetData();
        if (!goods) continue;
        PlainRow r;
        r.key = goods->m_strKey, r.limitType = goods->m_nLimitType, r.limitCount = goods->m_nLimitCount;
        r.priceKind = goods->m_nPriceType, r.discount = goods->m_nDiscount, r.price = goods->m_fPrice;
        for (plat::scene::Label** label :
             {&r.limitTypeLabel, &r.limitCountLabel, &r.priceLabel, &r.beforeLabel, &r.saleLabel})
            layer->addChild(*label = benchplain::MakeLabel("", font, 16));
        for (plat::scene::Sprite** sprite : {&r.priceIcon, &r.saleIcon, &r.mark1, &r.mark2})
            layer->addChild(*sprite = plat::scene::Sprite::create());
        rows.push_back(r);
        bought[r.key] = CCashShopSpecial::GetInstance()->GetLimitBuyCnt(r.key);
    }
    if (rows.size() != static_cast<size_t>(kRows)) {
        state.SkipWithError("the package tab has not its 200 rows");
        return;
    }
    std::unordered_map<int, std::string> limitTexts;
    for (int type = 0; type <= 10; ++type) limitTexts[type] = CPanelCashShopBase::LimitTypeText(type);
    const std::string picture = MakePathWithDir(PrefixPath::gui, "base/small_cash_bar.png");
    plat::gfx::TextureCache* textures = plat::gfx::TextureCache::getInstance();
    textures->addImage(picture);
    for (auto _ : state) {
        for (PlainRow& r : rows) {
            const int count = bought.find(r.key)->second;
            const bool discount = r.discount > 0;
            for (plat::scene::Node* node : {r.priceIcon, r.saleIcon, r.mark1, r.mark2}) node->setVisible(false);
            r.beforeLabel->setVisible(discount), r.mark1->setVisible(discount), r.mark2->setVisible(discount);
            r.saleIcon->setVisible(discount), r.saleLabel->setVisible(discount);
            r.priceIcon->setVisible(!discount), r.priceLabel->setVisible(!discount);
            const std::string price = PlainPrice(r.price);
            const std::string sale = PlainPrice(r.price - r.price * static_cast<float>(r.discount) / 100.0f);
            if (r.limitType == 6 && r.limitCount > count) {
                r.priceIcon->setVisible(false);
                r.priceLabel->setString("무료");
            } else if (r.priceKind == CashItemInfo::PRICE_MONEY) {
                r.saleIcon->setVisible(false), r.priceIcon->setVisible(false);
                if (discount)
                    r.beforeLabel->setString("KRW " + price), r.saleLabel->setString("KRW " + sale);
                else
                    r.priceLabel->setString("KRW " + price);
            } else {
                if (plat::gfx::Texture2D* texture = textures->getTextureForKey(picture))
                    for (plat::scene::Sprite* sprite : {r.saleIcon, r.priceIcon}) sprite->setTexture(texture);
                if (discount)
                    r.beforeLabel->setString(price), r.saleLabel->setString(sale), r.priceLabel->setString(sale);
                else
                    r.priceLabel->setString(price);
            }
            r.limitTypeLabel->setVisible(false), r.limitCountLabel->setVisible(false);
            if (r.limitType == 0) continue;
            const auto text = limitTexts.find(r.limitType);
            r.limitTypeLabel->setString(text == limitTexts.end() ? std::string() : text->second);
            r.limitTypeLabel->setVisible(true);
            r.limitCountLabel->setString(std::to_string(count) + "/" + std::to_string(r.limitCount));
            r.limitCountLabel->setVisible(true);
            if ((r.limitType == 6 && r.limitCount == count) || (r.limitType == 7 && r.limitCount < 1))
                r.limitTypeLabel->setVisible(false), r.limitCountLabel->setVisible(false);
        }
    }
    layer->release();
    state.SetItemsProcessed(state.iterations() * kRows);
}

} // namespace

BENCHMARK(BM_UpdatePanelAll200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainRowsMap200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CashShopPageFiled)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainPageFill)->Unit(benchmark::kMicrosecond);
