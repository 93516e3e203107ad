// The left pane's half-second check of its target list, beside a plain bound doing the same work.
//
// BM_TargetListCheck200: one check (CTabLeftPaneTargetBack::OnUpdate) with 200 enemy players in the
// zone, each remembered and listed: every entry's mover looked up by its object id, its buff list asked
// for item 5032's group, the player counted, and every row refreshed (HP and silver gauges, name,
// distance and level labels) and the count told to the pane. Goal: at most 2x its bound.
//
// BM_PlainTargetRows200, the bound: the same check written plainly over plain movers in a hash map by
// id and engine nodes: the same lookups, buff test, count, gauge cuts and label texts (see its comment).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "controls/LabelControl.h"
#include "core/Geometry.h"
#include "data/PropItem.h"
#include "data/Script.h"
#include "menus/PanelLeftPaneTargetList.h"
#include "menus/TabLeftPaneTargetBack.h"
#include "platform/core/ref.h"
#include "platform/scene/label.h"
#include "platform/scene/node.h"
#include "platform/scene/sprite.h"
#include "support/HudPeriphery.h"
#include "support/TableWriter.h"
#include "support/UiBenchFolder.h"
#include "support/WindowStage.h"
#include "teardown.h"
#include "world/Attr.h"
#include "world/Buff.h"
#include "world/Factory.h"
#include "world/IdMgr.h"
#include "world/User2D.h"
#include "world/World.h"
#include "world/Zone2D.h"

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
        m_folder.Write("interface/main_ui/party/mainui_party_member_status_gaugebar.png",
                       umbtest::UiBenchFolder::Png(160, 12));
        m_folder.Write("interface/main_ui/party/mainui_party_member_silver_gaugebar.png",
                       umbtest::UiBenchFolder::Png(160, 12));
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
            enemy->InitPosition(
                CVector3(1000 + static_cast<float>(i * 7 % 900), 0, 1000 + static_cast<float>(i * 13 % 700)));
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

// The bound: the same check written plainly over plain structures and engine nodes. The 200 enemies
// are objects of the user's own size, each allocated on its own and found by object id in a hash map,
// each with its buff list and its attributes; per remembered entry the mover looked up, its buffs asked
// for the hidden buff's item, the player counted; then per row the mover looked up again and the row's
// two gauges cut (the silver one from the right) and its name, distance and level labels written; the
// count kept for the pane.
struct PlainEnemy {
    std::string name;
    std::vector<int> buffs; // the items of its buffs
    int hp = 0, maxHp = 0, fullMaxHp = 0, level = 0;
    float x = 0, z = 0;
    bool player = true;
};
struct alignas(CUser2D) PlainEnemySized : PlainEnemy {
    unsigned char rest[sizeof(CUser2D) - sizeof(PlainEnemy)]{};
};

// The gauge's part of `full` for value of max, cut from the left (or from the right, and moved).
void PlainGauge(plat::scene::Sprite* sprite, const plat::core::Size& full, int value, int max, bool fromRight) {
    if (max == 0 || !sprite) return;
    const double percent = std::clamp(static_cast<double>(value) / max * 100.0, 0.0, 100.0);
    const double width = percent * (full.width / 100.0f);
    const plat::core::Rect r = sprite->getTextureRect();
    plat::core::Rect crop(r.origin.x, r.origin.y, static_cast<float>(width), full.height);
    if (fromRight) {
        crop.origin.x = static_cast<float>(r.origin.x + r.size.width - width);
        sprite->setPositionX(static_cast<float>(full.width - width));
    }
    sprite->setTextureRect(crop);
}

void BM_PlainTargetRows200(benchmark::State& state) {
    TargetList& f = Fixture();
    std::unordered_map<unsigned, PlainEnemySized*> ids;
    std::vector<unsigned> entries;
    std::vector<std::unique_ptr<PlainEnemySized>> enemies;
    for (CUser2D* enemy : f.Enemies()) {
        auto plain = std::make_unique<PlainEnemySized>();
        plain->name = enemy->GetName(true);
        plain->buffs = {7001, 7002};
        plain->hp = static_cast<int>(enemy->GetAttr()->GetValue(ATTR_HP));
        plain->maxHp = static_cast<int>(enemy->GetAttr()->GetMaxHP());
        plain->fullMaxHp = static_cast<int>(enemy->GetAttr()->GetValue(ATTR_MAX_HP));
        plain->level = enemy->GetLevel(), plain->x = enemy->GetPosition().x, plain->z = enemy->GetPosition().z;
        ids[enemy->GetId()] = plain.get();
        entries.push_back(enemy->GetId());
        enemies.push_back(std::move(plain));
    }
    struct Row {
        unsigned id;
        plat::scene::Label *name, *distance, *level;
        plat::scene::Sprite *hp, *silver;
        plat::core::Size hpSize, silverSize;
    };
    plat::scene::Node* list = plat::scene::Node::create();
    list->retain();
    std::vector<Row> rows;
    for (unsigned id : entries) {
        Row row{id,
                plat::scene::Label::createWithTTF("", "font/font1.ttf", 16),
                plat::scene::Label::createWithTTF("", "font/font1.ttf", 16),
                plat::scene::Label::createWithTTF("", "font/font1.ttf", 16),
                plat::scene::Sprite::create(),
                plat::scene::Sprite::create(),
                plat::core::Size(160, 12),
                plat::core::Size(160, 12)};
        for (plat::scene::Node* node :
             {static_cast<plat::scene::Node*>(row.name), static_cast<plat::scene::Node*>(row.distance),
              static_cast<plat::scene::Node*>(row.level), static_cast<plat::scene::Node*>(row.hp),
              static_cast<plat::scene::Node*>(row.silver)})
            list->addChild(node);
        rows.push_back(row);
    }
    const float px = f.Player().GetPosition().x, pz = f.Player().GetPosition().z;
    const int hidden = CTabLeftPaneTargetBack::kHiddenBuffItem;
    int players = 0;
    for (auto _ : state) {
        players = 0;
        for (unsigned id : entries) {
            const auto found = ids.find(id);
            if (found == ids.end()) continue;
            const PlainEnemy& enemy = *found->second;
            if (std::find(enemy.buffs.begin(), enemy.buffs.end(), hidden) != enemy.buffs.end()) continue;
            if (enemy.player) ++players;
        }
        for (const Row& row : rows) {
            const auto found = ids.find(row.id);
            if (found == ids.end()) continue;
            const PlainEnemy& enemy = *found->second;
            if (enemy.maxHp >= 1) {
                const int whole = std::max(enemy.fullMaxHp, enemy.maxHp);
                PlainGauge(row.silver, row.silverSize, whole - enemy.maxHp, whole, true);
                PlainGauge(
                    row.hp,
                    plat::core::Size(row.hpSize.width * static_cast<float>(enemy.maxHp) / static_cast<float>(whole),
                                     row.hpSize.height),
                    enemy.hp, enemy.maxHp, false);
            }
            row.name->setString(enemy.name);
            const float dx = px - enemy.x, dz = pz - enemy.z, distance = std::sqrt(dx * dx + dz * dz);
            row.distance->setString(Format("%dM", static_cast<int>((distance + distance) / 100.0f)));
            row.level->setString(Format("Lv.%d ", enemy.level));
        }
        benchmark::DoNotOptimize(players);
    }
    list->release();
}
BENCHMARK(BM_PlainTargetRows200);

} // namespace
