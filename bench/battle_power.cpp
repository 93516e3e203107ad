// A character's battle power with its worn items: `BM_CalcBattleAttr` is CalcBattleAttr for 80 battle
// rows and 60 learnt skills, plus the item power of 21 worn items with 4 socketed gems each, as the HUD
// recomputes it on every change (nothing is cached). `BM_PlainBattleAttr` does the same float products,
// floors and truncations over the same numbers laid out in plain arrays.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "data/PropItem.h"
#include "data/PropItemAttribute.h"
#include "item/Bag.h"
#include "item/Container.h"
#include "item/Item.h"
#include "pvp/BattleMatchMgr.h"
#include "support/ItemFixtures.h"
#include "support/UiBenchFolder.h"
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

struct PlainItem {
    float base2;
    int level;
    double options[1 + 1 + kSockets]; // record, option, socket gems
};

void BM_PlainBattleAttr(benchmark::State& state) {
    std::vector<double> values(kRows);
    std::vector<float> coef(kRows);
    for (int n = 0; n < kRows; ++n) values[n] = 100 + n, coef[n] = kCoef[n % 8];
    std::vector<int> levels(kSkills);
    for (int n = 0; n < kSkills; ++n) levels[n] = 1 + (n + 1) % 10;
    std::vector<PlainItem> worn(kWorn);
    for (int slot = 0; slot < kWorn; ++slot) worn[slot] = {240, slot % 12, {3, 2, 1.5, 1.5, 1.5, 1.5}};
    const float rate[] = {1.0f, 1.050001f, 1.100001f, 1.150001f, 1.200001f, 1.280001f, 1.360001f,
                          1.440001f, 1.520001f, 1.600001f, 1.700001f, 1.800001f};
    for (auto _ : state) {
        benchmark::DoNotOptimize(values.data());
        int total = 0;
        for (int n = 0; n < kRows; ++n) total += static_cast<int>(std::floor(static_cast<float>(coef[n] * values[n])));
        for (int level : levels) total += static_cast<int>(std::floor(200.0f * static_cast<float>(level)));
        for (const PlainItem& item : worn) {
            const float b = std::floor(item.base2 * rate[item.level]) + static_cast<float>(item.level);
            total += static_cast<int>(std::floor(b * 20.0f));
            double sum = 0;
            for (double value : item.options) sum += std::floor(static_cast<float>(20.0 * value));
            total += static_cast<int>(sum);
        }
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_PlainBattleAttr);

} // namespace
