// The left pane's half-second check of its target list, beside a plain bound doing the same work.
//
// BM_TargetListCheck200: one check (CTabLeftPaneTargetBack::OnUpdate) with 200 enemy players in the
// zone, each remembered and listed: every entry's mover looked up by its object id, its buff list asked
// for item 5032's group, the player counted, and every row refreshed (HP and silver gauges, name,
// distance and level labels) and the count told to the pane. Goal: at most 2x its bound.
//
// BM_PlainTargetRows200, the bound: the same 200 rows' nodes set plainly in a loop: per row the mover
// by its object id from the id map, the same buff test, the same two gauge cuts and the same three
// label texts formatted and set.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "data/PropItem.h"
#include "data/Script.h"
#include "hud/menus/PanelLeftPaneTargetList.h"
#include "hud/menus/TabLeftPaneTargetBack.h"
#include "platform/core/ref.h"
#include "platform/scene/node.h"
#include "platform/scene/sprite.h"
#include "teardown.h"
#include "support/HudPeriphery.h"
#include "support/TableWriter.h"
#include "support/UiBenchFolder.h"
#include "support/WindowStage.h"
#include "ui/controls/LabelControl.h"
#include "world/Attr.h"
#include "world/Buff.h"
#include "world/Factory.h"
#include "world/IdMgr.h"
#include "world/User2D.h"
#include "world/World.h"
#include "world/Zone2D.h"
#include "core/Geometry.h"

namespace {

constexpr int kEnemies = 200;
constexpr unsigned kFirstId = 30000;

class TargetList {
public:
    TargetList() {
        std::vector<umbtest::ItemRecord> items(1);
        items[0].prop.index = CTabLeftPaneTargetBack::kHiddenBuffItem;
        items[0].prop.groupId = CTabLeftPaneTargetBack::kHiddenBuffItem;
        m_folder.Write("configure/propitem.dat", umbtest::BuildItemFile({}, items));
        m_folder.Write("interface/main_ui/party/mainui_party_member_status_gaugebar.png", umbtest::UiBenchFolder::Png(160, 12));
        m_folder.Write("interface/main_ui/party/mainui_party_member_silver_gaugebar.png", umbtest::UiBenchFolder::Png(160, 12));
        // Each row's portrait and its window frame: the rows are built from pictures, not from the
        // stand-ins of missing ones.
        m_folder.Write("interface/main_ui/target_status/target_pc.png", umbtest::UiBenchFolder::Png(40, 40));
        m_folder.Write("interface/frame_basic3.png", umbtest::UiBenchFolder::Png(30, 30));
        for (const auto& [name, bytes] :
             umbtest::BuildWindowFiles({umbtest::TargetTabLayout(), umbtest::TargetRowLayout()}))
            m_folder.Write(name, bytes);
        m_folder.Use();
        CPropItem::GetInstance()->SetFileName("configure/propitem.dat");
        CPropItem::GetInstance()->Load();
        m_player.SetRace(1);
        m_player.InitPosition(CVector3(1000, 0, 1000));
        m_player.ApplyActiveObj();
        m_parent = plat::scene::Node::create();
        m_parent->retain();
        m_tab = dynamic_cast<CTabLeftPaneTargetBack*>(CFrameLayer::CreateByClassName("CTabLeftPaneTargetBack"));
        if (m_tab) m_tab->InitializeFrame(m_parent, false, nullptr);
        for (int i = 0; i < kEnemies; ++i) {
            auto* enemy = static_cast<CUser2D*>(CFactory::CreateObj(OBJTYPE_USER));
            enemy->SetRace(2);
            enemy->SetId(kFirstId + static_cast<unsigned>(i));
            enemy->SetUserId(0x9000 + static_cast<uint64_t>(i));
            enemy->SetName("Enemy" + std::to_string(i));
            enemy->GetAttr()->SetCurValue(ATTR_MAX_HP, 300);
            enemy->GetAttr()->SetCurValue(ATTR_HP, 150 + i % 100);
            enemy->InitPosition(CVector3(1000 + static_cast<float>(i * 7 % 900), 0, 1000 + static_cast<float>(i * 13 % 700)));
            enemy->AddToGlobalId();
            m_enemies.push_back(enemy);
            if (m_tab) m_tab->AddMover(enemy);
        }
    }
    ~TargetList() {
        if (m_tab) m_tab->release();
        m_parent->release();
        for (CUser2D* enemy : m_enemies) {
            enemy->RemoveGlobalId();
            enemy->release();
        }
        plat::core::PoolManager::drain();
    }
    CTabLeftPaneTargetBack* Tab() const { return m_tab; }
    const std::vector<CUser2D*>& Enemies() const { return m_enemies; }
    const CUser2D& Player() const { return m_player; }

private:
    umbtest::UiBenchFolder m_folder;
    CUser2D m_player;
    plat::scene::Node* m_parent = nullptr;
    CTabLeftPaneTargetBack* m_tab = nullptr;
    std::vector<CUser2D*> m_enemies;
};

TargetList& Fixture() {
    static TargetList fixture;
    return fixture;
}

void BM_TargetListCheck200(benchmark::State& state) {
    TargetList& f = Fixture();
    CTabLeftPaneTargetBack* tab = f.Tab();
    if (!tab || tab->GetRows().size() != kEnemies) {
        state.SkipWithError("the tab did not list every enemy");
        return;
    }
    for (auto _ : state) tab->OnUpdate(0.5f);
    state.counters["rows"] = static_cast<double>(tab->GetRows().size());
    state.counters["players"] = tab->GetPlayerCount();
}
BENCHMARK(BM_TargetListCheck200);

std::string Format(const char* format, int value) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

void BM_PlainTargetRows200(benchmark::State& state) {
    TargetList& f = Fixture();
    CTabLeftPaneTargetBack* tab = f.Tab();
    if (!tab) {
        state.SkipWithError("no tab");
        return;
    }
    struct Row {
        unsigned id;
        CLabelControl* name;
        CLabelControl* distance;
        CLabelControl* level;
        plat::scene::Sprite* hp;
        plat::scene::Sprite* silver;
        plat::core::Size hpSize, silverSize;
    };
    std::vector<Row> rows;
    for (CPanelLeftPaneTargetList* row : tab->GetRows())
        rows.push_back({row->GetObjectId(), dynamic_cast<CLabelControl*>(row->GetControlAt(CPanelLeftPaneTargetList::kName)),
                        dynamic_cast<CLabelControl*>(row->GetControlAt(CPanelLeftPaneTargetList::kDistance)),
                        dynamic_cast<CLabelControl*>(row->GetControlAt(CPanelLeftPaneTargetList::kLevel)), row->GetHpGauge(),
                        row->GetSilverGauge(), row->GetHpGauge()->getTextureRect().size,
                        row->GetSilverGauge()->getTextureRect().size});
    const CVector3 at = f.Player().GetPosition();
    CIdMgr* ids = CIdMgr::GetInstance();
    for (auto _ : state) {
        int players = 0;
        for (const Row& row : rows) {
            auto* mover = static_cast<CMover2D*>(ids->GetMover(row.id));
            if (!mover || mover->GetBuff()->Find(CTabLeftPaneTargetBack::kHiddenBuffItem, 0)) continue;
            ++players;
            const CAttrMover* attr = mover->GetAttr();
            const int hp = static_cast<int>(attr->GetValue(ATTR_HP)), maxHp = static_cast<int>(attr->GetMaxHP());
            const int full = std::max(static_cast<int>(attr->GetValue(ATTR_MAX_HP)), maxHp);
            CScript::SetGaugeRect(row.silver, row.silverSize, full - maxHp, full, true, 0);
            CScript::SetGaugeRect(row.hp, plat::core::Size(row.hpSize.width * maxHp / full, row.hpSize.height), hp, maxHp,
                                  false, 0);
            row.name->SetString(mover->GetName(true));
            const float distance = GetDistanceWithPoint(at, mover->GetPosition());
            row.distance->SetString(Format("%dM", static_cast<int>((distance + distance) / 100.0f)));
            row.level->SetString(Format("Lv.%d ", mover->GetLevel()));
        }
        benchmark::DoNotOptimize(players);
    }
}
BENCHMARK(BM_PlainTargetRows200);

} // namespace
