// A character's battle power with its worn items: `BM_CalcBattleAttr` is CalcBattleAttr for 80 battle
// rows and 60 learnt skills, plus the item power of 21 worn items with 4 socketed gems each, as the HUD
// recomputes it on every change (nothing is cached). `BM_PlainBattleAttr` does the same lookups, tests,
// float products, floors and truncations over the same numbers laid out in plain arrays.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "data/PropItem.h"
#include "data/PropItemAttribute.h"
#include "item/Bag.h"
#include "item/Container.h"
#include "item/Item.h"
#include "pvp/BattleMatchMgr.h"
#include "support/ItemFixtures.h"
#include "support/UiBenchFolder.h"
#include "world/AttrMover.h"
#include "world/Skill.h"
#include "world/User2D.h"

namespace {

namespace items = umbtest::items;
constexpr int kRows = 80, kSkills = 60, kWorn = 21, kSockets = 4;
// The attribute ids of the eight groups, in turn.
constexpr int kAttrIds[] = {43, 58, 25, 57, 8, 17, 18, 31};
constexpr float kCoef[] = {20, 16, 16, 14, 1, 8, 20, 2.500001f};

struct PowerFixture {
    PowerFixture() {
        folder.Write("configure/propitem.dat", items::BuildTable());
        folder.Use();
        CPropItem::GetInstance()->SetFileName("configure/propitem.dat");
        CPropItem::GetInstance()->Load();
        std::vector<BattlePower>& rows = CPropItemAttribute::GetInstance()->GetBattlePower();
        rows.clear();
        for (int n = 0; n < kRows; ++n) {
            const int id = kAttrIds[n % 8];
            rows.push_back({n + 1, id, 26});
            player.GetAttr()->SetCurValue(id, 100 + n);
        }
        auto prop = [](int index) -> PropItem& { return *CItem(index).GetProp(); };
        prop(items::kPotion).skillType = 2;
        for (int n = 0; n <= kSkills; ++n) player.GetSkill()->AddActiveSkill(items::kPotion, 1 + n % 10);
        prop(items::kSword).abilityMin = 120, prop(items::kSword).abilityMax = 240;
        prop(items::kSword).attrModif[0].nAttribute = 26, prop(items::kSword).attrModif[0].dValue = 3;
        prop(items::kGem).attrModif[0].nAttribute = 26, prop(items::kGem).attrModif[0].dValue = 1.5;
        CBag* worn = player.GetContainer()->GetEquipment();
        worn->SetPackSize(kWorn);
        unsigned id = 1;
        for (int slot = 0; slot < kWorn; ++slot) {
            CItem sword(items::kSword);
            sword.SetId(id++);
            sword.SetItemNum(1);
            sword.SetSpecialLevel(slot % 12);
            sword.m_aAttrModifEx[0].nAttribute = 26, sword.m_aAttrModifEx[0].dValue = 2;
            sword.SetPackSize(kSockets);
            for (int socket = 0; socket < kSockets; ++socket) {
                CItem gem(items::kGem);
                gem.SetId(id++);
                gem.SetItemNum(1);
                sword.SetItemAt(socket, &gem);
            }
            worn->SetItemAt(slot, &sword);
        }
    }
    umbtest::UiBenchFolder folder;
    CUser2D player;
};

PowerFixture& Fixture() {
    static PowerFixture* fixture = new PowerFixture;
    return *fixture;
}

void BM_CalcBattleAttr(benchmark::State& state) {
    PowerFixture& f = Fixture();
    CBag* worn = f.player.GetContainer()->GetEquipment();
    for (auto _ : state) {
        int total = g_BattleMatchMgr.CalcBattleAttr(&f.player);
        for (int slot = 0; slot < kWorn; ++slot) total += g_BattleMatchMgr.GetBattleAttrItem(worn->GetItemAt(slot));
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_CalcBattleAttr);

// The bound's plain records: an attribute kind and its value, an item record, an item.
struct PlainModifier {
    int kind;
    double value;
};

struct PlainRecord {
    int kind, skillType;
    float base1, base2;
    PlainModifier modifiers[3];
};

constexpr int kItemOptions = CItem::kOptionAttributes; // the option slots an item has

struct PlainItem {
    const PlainRecord* record{};
    int level{};
    PlainModifier options[kItemOptions]{};
    std::vector<const PlainRecord*> sockets;
};

struct PlainRow {
    int userAttr, itemAttr;
};

struct PlainSkill {
    int baseIndex, level;
};

// The path's rules over plain arrays: each battle row's attribute looked up by id and weighed by its
// id's coefficient; each learnt skill's record found by index among the records read for its kind; each worn item's
// enhanced base, and every modifier of its record, its options and its gems' records, zero kinds passed over and the
// others counted when a battle row names them.
void BM_PlainBattleAttr(benchmark::State& state) {
    std::vector<double> values(CAttrMover::kLength);
    std::vector<PlainRow> rows(kRows);
    for (int n = 0; n < kRows; ++n) rows[n] = {kAttrIds[n % 8], 26}, values[kAttrIds[n % 8]] = 100 + n;
    // The coefficient by attribute id, and the records by index.
    std::vector<float> coef(128);
    for (int n = 0; n < 8; ++n) coef[kAttrIds[n]] = kCoef[n];
    coef[26] = 20;
    std::vector<PlainRecord> records(std::max({items::kSword, items::kGem, items::kPotion}) + 1);
    records[items::kPotion] = {15, 2, 0, 0, {}};
    records[items::kSword] = {8, 0, 120, 240, {{26, 3}, {0, 0}, {0, 0}}};
    records[items::kGem] = {38, 0, 0, 0, {{26, 1.5}, {0, 0}, {0, 0}}};
    // The item table is read on demand: a skill's record is found among those looked up before.
    std::unordered_map<int, const PlainRecord*> looked{{items::kPotion, &records[items::kPotion]}};
    std::vector<PlainSkill> skills(kSkills);
    for (int n = 0; n < kSkills; ++n) skills[n] = {items::kPotion, 1 + (n + 1) % 10};
    std::vector<PlainItem> worn(kWorn);
    for (int slot = 0; slot < kWorn; ++slot) {
        worn[slot] = {&records[items::kSword], slot % 12, {{26, 2}}, {}};
        worn[slot].sockets.assign(kSockets, &records[items::kGem]);
    }
    const float rate[] = {1.0f,      1.050001f, 1.100001f, 1.150001f, 1.200001f, 1.280001f,
                          1.360001f, 1.440001f, 1.520001f, 1.600001f, 1.700001f, 1.800001f};
    const auto options = [&rows, &coef](const PlainModifier* modifiers, int count) {
        double sum = 0;
        for (int n = 0; n < count; ++n) {
            const int kind = modifiers[n].kind;
            if (kind == 0) continue;
            for (const PlainRow& row : rows)
                if (row.itemAttr == kind) {
                    sum += std::floor(static_cast<float>(static_cast<double>(coef[kind]) * modifiers[n].value));
                    break;
                }
        }
        return sum;
    };
    for (auto _ : state) {
        benchmark::DoNotOptimize(values.data());
        int total = 0;
        for (const PlainRow& row : rows)
            total += static_cast<int>(std::floor(static_cast<float>(coef[row.userAttr] * values[row.userAttr])));
        for (const PlainSkill& skill : skills) {
            if (skill.level <= 0) continue;
            const auto found = looked.find(skill.baseIndex);
            const PlainRecord* record = found != looked.end() ? found->second : nullptr;
            if (record && record->skillType != 0 && record->skillType != 9)
                total += static_cast<int>(std::floor(200.0f * static_cast<float>(skill.level)));
        }
        for (const PlainItem& item : worn) {
            const PlainRecord& record = *item.record;
            const float b = std::floor(record.base2 * rate[item.level]) + static_cast<float>(item.level);
            if (record.kind == 8) total += static_cast<int>(std::floor(b * 20.0f));
            double sum = options(record.modifiers, 3) + options(item.options, kItemOptions);
            for (const PlainRecord* gem : item.sockets) sum += options(gem->modifiers, 3);
            total += static_cast<int>(sum);
        }
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_PlainBattleAttr);

} // namespace
