// The auction's category list (1797) of 255 sales, each with a full weapon record, read by the handler
// (with the purchase page closed: the records are read into fresh items and dropped), beside a plain
// loop that reads the same bytes into 255 items made beforehand and cleared before each read (goal: at
// most 1.5 times it).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/Ar.h"
#include "core/LogText.h"
#include "core/ResourcePath.h"
#include "data/PropItem.h"
#include "item/Item.h"
#include "shop/NetMsgAuction.h"
#include "support/ItemFixtures.h"
#include "support/TempDir.h"

namespace {

namespace items = umbtest::items;

constexpr int kSales = 255;

struct Table {
    umbtest::TempDir dir;
    Table() {
        dir.write("configure/propitem.dat", items::BuildTable());
        SetResourcePath(dir.path().c_str());
        CPropItem::GetInstance()->SetFileName("configure/propitem.dat");
        CPropItem::GetInstance()->Load();
    }
};

// u8 n | i32 pages | n x (i64 id, i32 price, u64 end, weapon record)
const std::string& TheList() {
    static const std::string bytes = [] {
        static Table table;
        CAr ar;
        ar.PutByte(kSales);
        ar.PutInt(9);
        for (int i = 0; i < kSales; ++i) {
            ar.PutInt64(5000 + i);
            ar.PutInt(1000 * (i + 1));
            ar.PutUInt64(1900000000ULL + static_cast<unsigned long long>(i));
            CItem weapon(items::kSword);
            weapon.SetId(static_cast<unsigned>(100 + i));
            weapon.SetOwnName("Dawnbringer");
            weapon.SetSpecialLevel(12);
            for (int a = 0; a < CItem::kBaseAttributes; ++a) weapon.m_aAttrModif[a] = {a + 1, 3, 10.0 + a, 0};
            for (int a = 0; a < CItem::kOptionAttributes; ++a) weapon.m_aAttrModifEx[a] = {40 + a, 1, 0.5 * a, 2};
            weapon.Serialize(ar);
        }
        return items::Bytes(ar);
    }();
    return bytes;
}

void BM_AuctionListReply(benchmark::State& state) {
    const std::string& bytes = TheList();
    CLogText::m_bLogEnable = false;
    CNetMsgAuction* handler = CNetMsgAuction::GetInstance();
    for (auto _ : state) {
        CAr ar(const_cast<char*>(bytes.data()), static_cast<unsigned>(bytes.size()), 1);
        handler->OnAuctionList(ar, nullptr);
        benchmark::DoNotOptimize(ar.GetOffset());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_AuctionListReply);

// The same records read plainly, one after the other, into items that already exist, each cleared
// first: a record's tail depends on its item's kind, so an item read again must not keep what the
// last record left in it.
void BM_PlainAuctionItemRecords(benchmark::State& state) {
    const std::string& bytes = TheList();
    std::vector<CItem> rows(kSales);
    for (auto _ : state) {
        CAr ar(const_cast<char*>(bytes.data()), static_cast<unsigned>(bytes.size()), 1);
        const int n = ar.GetByte();
        benchmark::DoNotOptimize(ar.GetInt());
        for (int i = 0; i < n; ++i) {
            benchmark::DoNotOptimize(ar.GetInt64());
            benchmark::DoNotOptimize(ar.GetInt());
            benchmark::DoNotOptimize(ar.GetUInt64());
            CItem& row = rows[static_cast<size_t>(i)];
            row.Init();
            row.Serialize(ar);
        }
        benchmark::DoNotOptimize(ar.GetOffset());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_PlainAuctionItemRecords);

} // namespace
