// The auction's category list (1797) of 255 sales, each with a full weapon record, read by the handler
// (with the purchase page closed: the records are read into fresh items and dropped), beside a plain
// cursor reading the same bytes into 255 plain item records kept and emptied before each read (goal:
// at most 1.5 times it).
#include <benchmark/benchmark.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "core/Ar.h"
#include "core/LogText.h"
#include "core/ResourcePath.h"
#include "data/PropItem.h"
#include "item/Item.h"
#include "shop/NetMsgAuction.h"
#include "support/ItemFixtures.h"
#include "support/TempDir.h"

#include "item_table.h"
#include "plain_items.h"

namespace {

namespace items = umbtest::items;

constexpr int kSales = 255;

// u8 n | i32 pages | n x (i64 id, i32 price, u64 end, weapon record)
const std::string& TheList() {
    static const std::string bytes = [] {
        benchitems::LoadSampleItemTable();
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

// The bound: the same records read plainly with a cursor, one after the other, into plain item
// records kept from one list to the next (each emptied first: a record's tail depends on its item's
// kind, so an item read again must not keep what the last record left in it). Per sale the head (id,
// price, end), the item's fields, its table record looked up by index in a hash map for the kind of its
// tail, the equipment tail (the name, then the colour, the level, three attributes and ten options, the
// slate's experience and two values) and the pack form's size byte.
struct PlainItem : benchplain::ItemRecord {
    int packSize = 0;
};

void BM_PlainAuctionItemRecords(benchmark::State& state) {
    const std::string& bytes = TheList();
    std::unordered_map<int, int> kinds{{items::kSword, CItem(items::kSword).GetProp()->itemKind}};
    std::vector<PlainItem> rows(kSales);
    for (auto _ : state) {
        benchplain::Reader in(bytes.data(), bytes.size());
        const int n = in.Take<uint8_t>();
        benchmark::DoNotOptimize(in.Take<int32_t>());
        for (int i = 0; i < n; ++i) {
            benchmark::DoNotOptimize(in.Take<int64_t>());
            benchmark::DoNotOptimize(in.Take<int32_t>());
            benchmark::DoNotOptimize(in.Take<uint64_t>());
            PlainItem& item = rows[static_cast<size_t>(i)];
            item = PlainItem{};
            benchplain::ReadItemRecord(in, kinds, item);
            item.packSize = in.Take<uint8_t>();
        }
        benchmark::DoNotOptimize(in.Offset());
    }
    if (rows[0].name != "Dawnbringer") state.SkipWithError("the bound does not read the records");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_PlainAuctionItemRecords);

} // namespace
