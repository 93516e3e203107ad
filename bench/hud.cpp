// The field HUD's work per frame, beside a plain bound, with the heap allocations it makes.
//
// BM_HudFrame: what one zone-layer frame asks of the HUD at steady state: the target checks (the bar
// hidden while nothing is selected, a far field boss let go), the movement pad held in one direction
// (no new command: the direction did not change) and the skill panel's update (the cool-time display of
// its slots and the bible-war check), with a selected monster and a panel built from twelve shortcuts.
// The panel runs every third frame in the field; here it runs every frame, the dearer case. Goal: under
// 40 us a frame and no heap allocation per frame ("allocs" counts them, per frame).
//
// BM_HudRefresh: one target-bar refresh (an attribute of the target changed): colour, name, mark, gauge
// and "HP / max" label; reported beside the frame for its cost.
//
// BM_PlainHudFrame: the bound, the same decisions over plain values: a null check and a distance for the
// selection, an angle compare and a timer for the pad, fifteen slots' cool-time lookups in a map.
//
// BM_CombatUpdate: the combat layer's update (the looting check and the button's blink state) with 50
// drops and 100 monsters within 500 of the player, none of the drops the player's to take, so every
// drop is looked at (the dearest case: a drop the player may take ends the check). Goal: under 0.5 ms.
// BM_PlainCombatUpdate, its bound: the same box test and ownership check over a flat array of the 150
// objects.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <map>
#include <new>

#include "app/shell/Resolution.h"
#include "combat/CoolTime.h"
#include "data/PropItem.h"
#include "combat/Shortcut.h"
#include "core/Ar.h"
#include "hud/CombatUI.h"
#include "hud/SkillShortcut.h"
#include "hud/TargetStatusBar.h"
#include "hud/menus/TargetBuffDisplay.h"
#include "hud/UIJoystick.h"
#include "platform/core/clock.h"
#include "platform/scene/node.h"
#include "platform/scene/touch.h"
#include "core/ResourcePath.h"
#include "teardown.h"
#include "support/HudImages.h"
#include "support/TableWriter.h"
#include "support/TempDir.h"
#include "support/WorldFileWriter.h"
#include "support/WorldRecords.h"
#include "world/Factory.h"
#include "world/ItemRes2D.h"
#include "world/Mover2D.h"
#include "world/User2D.h"
#include "world/World.h"
#include "world/Zone2D.h"

#include "alloc_count.h"


namespace {

constexpr float kDt = 1.0f / 30;

struct Fixture {
    umbtest::TempDir dir;
    CZone2D zone;
    CUser2D user;
    CMover2D monster;
    plat::scene::Node* hud = nullptr;
    CTargetStatusBar* bar = nullptr;
    CUIJoystick* pad = nullptr;
    CSkillShortcut* panel = nullptr;
    plat::scene::Touch* touch = nullptr;

    ~Fixture() {
        CTargetStatusBar::ClearInstance();
        CWndTargetBuffDisplay::ClearInstance();
        CUIJoystick::ClearInstance();
        CSkillShortcut::ClearInstance();
        CZone2D::SetSelectObj(nullptr);
        if (hud) hud->release();
        if (touch) touch->release();
    }

    Fixture() {
        umbtest::UseHudFolder(dir.path());
        // Fifteen skill and item records 800 to 814, each its own cool-time group; every third group's
        // cool time runs (its overlay is kept up to date), the others are over.
        std::vector<umbtest::ItemRecord> records;
        for (int i = 0; i < 15; ++i) {
            umbtest::ItemRecord record;
            record.prop.index = 800 + i, record.prop.groupId = 800 + i;
            record.prop.itemKind2 = static_cast<short>(70 + i), record.prop.coolTime = 5;
            records.push_back(record);
        }
        dir.write("configure/propitem.dat", umbtest::BuildItemFile({}, records));
        CPropItem::GetInstance()->SetFileName("configure/propitem.dat");
        CPropItem::GetInstance()->Load();
        for (int i = 0; i < 15; i += 3) CCoolTime::GetInstance()->SetTimer(70 + i, 1e6f);
        CWorld::GetInstance()->SetActZone(&zone);
        user.SetZone(&zone);
        user.ApplyActiveObj();
        user.GetAttr()->SetCurValue(ATTR_MAX_HP, 500);
        user.GetAttr()->SetCurValue(ATTR_HP, 500);
        monster.SetContentType(CONTENT_MONSTER);
        monster.GetAttr()->SetCurValue(ATTR_MAX_HP, 1000);
        monster.GetAttr()->SetCurValue(ATTR_HP, 640);
        CZone2D::SetSelectObj(&monster);
        // Twelve skill shortcuts by record and three items, each with a cool-time group.
        CShortcutManager* shortcuts = CShortcutManager::GetInstance();
        for (int slot = 0; slot < 15; ++slot)
            *shortcuts->GetAt(slot) = CShortcut{slot < 12 ? CShortcut::SHORTCUT_SKILL_INDEX : CShortcut::SHORTCUT_ITEM,
                                                800 + slot, 0, ""};
        hud = plat::scene::Node::create();
        hud->retain();
        bar = CTargetStatusBar::create();
        pad = CUIJoystick::create();
        panel = CSkillShortcut::create();
        hud->addChild(bar);
        hud->addChild(pad);
        hud->addChild(panel);
        panel->MakeShortcut();
        // The finger holds the pad up and to the right.
        touch = new plat::scene::Touch;
        const plat::core::Vec2 at = g_hudResolution.GetLeftBottom() + plat::core::Vec2(125 + 50, 150 + 50);
        touch->setTouchInfo(1, at, at, true);
        pad->onTouchBegan(touch, nullptr);
    }
};

Fixture& Shared() {
    static Fixture fixture;
    return fixture;
}

// What the zone layer's frame runs of the HUD.
void HudFrame(Fixture& f) {
    CTargetStatusBar::OnZoneFrame(CZone2D::GetSelectObj(), &f.user);
    f.pad->OnUpdate(kDt);
    f.panel->OnUpdate(kDt);
}

void BM_HudFrame(benchmark::State& state) {
    Fixture& f = Shared();
    for (int i = 0; i < 10; ++i) HudFrame(f); // steady state
    const long before = Allocations();
    long frames = 0;
    // Only the frame's own work is counted (the loop's timing machinery is not the HUD's); with
    // UMB_ALLOC_TRACE set, the callers of each counted allocation go to stderr.
    const bool tracing = std::getenv("UMB_ALLOC_TRACE") != nullptr;
    for (auto _ : state) {
        t_counting = true, t_tracing = tracing;
        HudFrame(f);
        plat::core::Clock::advance(kDt);
        t_counting = t_tracing = false;
        ++frames;
    }
    state.counters["allocs"] = frames ? static_cast<double>(Allocations() - before) / static_cast<double>(frames) : 0;
    benchmark::DoNotOptimize(f.pad->GetLastSentAngle());
}
BENCHMARK(BM_HudFrame);

void BM_HudRefresh(benchmark::State& state) {
    Fixture& f = Shared();
    const long before = Allocations();
    long frames = 0;
    for (auto _ : state) {
        t_counting = true;
        f.bar->UpdateStatus();
        t_counting = false;
        ++frames;
    }
    state.counters["allocs"] = frames ? static_cast<double>(Allocations() - before) / static_cast<double>(frames) : 0;
}
BENCHMARK(BM_HudRefresh);

struct PlainSlot {
    int group = 0;
    bool overlay = false;
    int opacity = 255;
};

void BM_PlainHudFrame(benchmark::State& state) {
    std::map<int, double> cool;
    for (int g = 0; g < 15; ++g) cool[800 + g] = g % 3 == 0 ? 1e9 : 0;
    PlainSlot slots[15];
    for (int i = 0; i < 15; ++i) slots[i].group = 800 + i;
    float x = 320, z = 300, px = 300, pz = 300;
    float angle = 45, lastSent = 45;
    double now = 0, gap = 0.2;
    bool visible = true;
    for (auto _ : state) {
        const void* selected = &x;
        if (!selected) visible = false;
        const float d = std::sqrt((x - px) * (x - px) + (z - pz) * (z - pz));
        if (d >= 1000) visible = false;
        if (angle != lastSent && now >= gap) lastSent = angle, gap = now + 0.2;
        for (PlainSlot& slot : slots) {
            const auto it = cool.find(slot.group);
            const bool running = it != cool.end() && it->second > now;
            slot.overlay = running;
            slot.opacity = running ? 200 : 255;
        }
        now += kDt;
        benchmark::DoNotOptimize(slots);
        benchmark::DoNotOptimize(visible);
    }
}
BENCHMARK(BM_PlainHudFrame);

// ---- the combat layer ---------------------------------------------------------------------------------

constexpr int kDrops = 50;
constexpr int kMonsters = 100;
constexpr uint64_t kOtherOwner = 0x5999;

struct CombatFixture {
    CZone2D zone;
    CUser2D user;
    plat::scene::Node* hud = nullptr;
    CCombatUI* combat = nullptr;
    ~CombatFixture() {
        if (hud) hud->release();
    }

    CombatFixture() {
        const std::string bytes = umbtest::BuildZoneFile(umbtest::ZoneFileSpec());
        zone.LoadZoneBytes(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned>(bytes.size()),
                           "base");
        zone.Build();
        user.InitPosition(CVector3(480, 0, 360));
        user.SetZone(&zone);
        user.ApplyActiveObj();
        // The drops (owned by another player) and the monsters in rings around the player, within 400.
        for (int i = 0; i < kDrops + kMonsters; ++i) {
            const float angle = static_cast<float>(i) * 0.7f, reach = 60.0f + static_cast<float>(i % 7) * 50.0f;
            const CVector3 at(480 + reach * std::cos(angle), 0, 360 + reach * std::sin(angle));
            CObj2D* obj = nullptr;
            if (i < kDrops) {
                umbtest::ItemAroundRecord record;
                record.index = 1, record.x = static_cast<uint16_t>(at.x), record.z = static_cast<uint16_t>(at.z);
                record.owned = true, record.dropIndex = 1, record.owner = kOtherOwner;
                umbtest::Bytes body = umbtest::ItemAroundBody(record);
                obj = CFactory::CreateObj(OBJTYPE_ITEMRES);
                CAr ar(body.data(), static_cast<unsigned>(body.size()), 1);
                ar.GetByte(); // the class type
                obj->SerializeAround(ar);
            } else {
                auto* mover = static_cast<CMover2D*>(CFactory::CreateObj(OBJTYPE_MOVER));
                mover->SetContentType(CONTENT_MONSTER);
                mover->GetAttr()->SetCurValue(ATTR_HP, 100);
                obj = mover;
            }
            obj->SetId(static_cast<unsigned>(20000 + i));
            obj->InitPosition(at);
            if (!zone.AddObj(obj)) obj->release();
        }
        hud = plat::scene::Node::create();
        hud->retain();
        combat = CCombatUI::create();
        hud->addChild(combat);
    }
};

// Made once and kept, as the field keeps its objects.
CombatFixture& Combat() {
    static CombatFixture fixture;
    return fixture;
}

void BM_CombatUpdate(benchmark::State& state) {
    CombatFixture& f = Combat();
    CObj2D* active = CObj2D::GetActiveObj();
    f.user.ApplyActiveObj();
    f.combat->OnUpdate(0.1f); // the combat button is made once
    const long before = Allocations();
    long runs = 0;
    for (auto _ : state) {
        t_counting = true;
        f.combat->OnUpdate(0.1f);
        t_counting = false;
        ++runs;
    }
    state.counters["allocs"] = runs ? static_cast<double>(Allocations() - before) / static_cast<double>(runs) : 0;
    state.counters["blinks"] = f.combat->IsLootingBlink();
    state.counters["objects"] = f.zone.GetObjCount();
    if (active) active->ApplyActiveObj();
    else CObj2D::ClearActiveObj();
}
BENCHMARK(BM_CombatUpdate);

struct PlainObject {
    float x, z;
    int type;
    uint64_t owner;
};

void BM_PlainCombatUpdate(benchmark::State& state) {
    std::vector<PlainObject> objects;
    for (int i = 0; i < kDrops + kMonsters; ++i) {
        const float angle = static_cast<float>(i) * 0.7f, reach = 60.0f + static_cast<float>(i % 7) * 50.0f;
        objects.push_back({480 + reach * std::cos(angle), 360 + reach * std::sin(angle), i < kDrops ? 4 : 5,
                           i < kDrops ? kOtherOwner : 0});
    }
    const float px = 480, pz = 360, r = 500;
    const uint64_t me = 0x5007;
    bool blink = false;
    for (auto _ : state) {
        bool any = false;
        for (const PlainObject& o : objects)
            if (o.type == 4 && o.x >= px - r && o.x <= px + r && o.z >= pz - r && o.z <= pz + r &&
                (o.owner == 0 || o.owner == me)) {
                any = true;
                break;
            }
        blink = any;
        benchmark::DoNotOptimize(blink);
    }
}
BENCHMARK(BM_PlainCombatUpdate);

} // namespace
