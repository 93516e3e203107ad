// The field HUD's work per frame, beside plain bounds, with the heap allocations it makes.
//
// BM_HudFrame: what one zone-layer frame asks of the HUD at steady state: the target checks (the bar
// hidden while nothing is selected, a far field boss let go), the movement pad held in one direction
// (no new command: the direction did not change) and the skill panel's update (the cool-time display of
// its slots and the bible-war check), with a selected monster and a panel built from twelve shortcuts.
// The panel runs every third frame in the field; here it runs every frame, the dearer case. Goals: at
// most twice its bound, and no heap allocation per frame ("allocs" counts them, per frame).
//
// BM_HudRefresh: one target-bar refresh (an attribute of the target changed): colour, name, mark, gauge
// and "HP / max" label; reported beside the frame for its cost.
//
// BM_PlainHudFrame: the bound, the same decisions and node writes over plain records, hash maps and
// engine nodes (see its comment).
//
// BM_CombatUpdate: the combat layer's update (the looting check and the button's blink state) with 50
// drops and 100 monsters within 500 of the player, none of the drops the player's to take, so every
// drop is looked at (the dearest case: a drop the player may take ends the check). Goal: at most twice
// its bound. BM_PlainCombatUpdate, its bound: the same search over the same objects in a plain field
// grid (see its comment).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <unordered_map>
#include <vector>

#include "combat/CoolTime.h"
#include "combat/Shortcut.h"
#include "core/Ar.h"
#include "core/ResourcePath.h"
#include "data/PropItem.h"
#include "hud/CombatUI.h"
#include "hud/SkillShortcut.h"
#include "hud/TargetStatusBar.h"
#include "hud/UIJoystick.h"
#include "menus/TargetBuffDisplay.h"
#include "platform/core/clock.h"
#include "platform/scene/label.h"
#include "platform/scene/node.h"
#include "platform/scene/sprite.h"
#include "platform/scene/touch.h"
#include "shell/Resolution.h"
#include "support/HudImages.h"
#include "support/TableWriter.h"
#include "support/TempDir.h"
#include "support/WorldFileWriter.h"
#include "support/WorldRecords.h"
#include "teardown.h"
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
            *shortcuts->GetAt(slot) =
                CShortcut{slot < 12 ? CShortcut::SHORTCUT_SKILL_INDEX : CShortcut::SHORTCUT_ITEM, 800 + slot, 0, ""};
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

// The bound of the HUD frame: the same frame's decisions and node writes, written plainly over plain
// structures and engine nodes. The selection (a mover record and its table record: a far field boss
// is let go); the pad's held finger (no new command while its direction stays); the panel: for its
// three item slots and its ten skill slots, the shortcut's record looked up by index in a hash map of
// the table's records, its group's timer in a hash map of the cool times, and for a running one the
// icon dimmed, its overlay's label shown and the label's text unit compared with the one it shows (the
// text made anew only for a new one); the quick slots' second counted; the bible war's zone test; the
// two combo counters' end times against the clock. The slots' icons, overlays and labels are engine
// nodes made as the panel makes them, each slot keeping its own.
struct PlainRecord {
    int group = 0;
    int rank = 0;
};
struct PlainTimer {
    double end = 0;
    float interval = 0;
};
struct PlainShortcut {
    int type = 0, value = 0;
};
struct PlainSlotNodes {
    plat::scene::Node* icon = nullptr;
    plat::scene::Node* overlay = nullptr;
    plat::scene::Label* label = nullptr;
    int shownStep = 0;
};
struct PlainSelected {
    int classType = OBJTYPE_MOVER;
    const PlainRecord* record = nullptr;
    float x = 320, z = 300;
};

// The unit of a remaining time's text, as the overlay's label shows it.
int PlainTimeStep(float seconds) {
    if (seconds < 0) return 0;
    if (seconds < 1) return 1000 + static_cast<int>(std::nearbyint(static_cast<double>(seconds) * 10));
    if (seconds < 60) return 2000 + static_cast<int>(seconds);
    if (seconds < 3600) return 3000 + static_cast<int>(seconds / 60.0f);
    if (seconds < 86400) return 4000 + static_cast<int>(seconds / 3600.0f);
    if (seconds < 31536000) return 5000 + static_cast<int>(seconds / 86400.0f);
    return 6000;
}

void BM_PlainHudFrame(benchmark::State& state) {
    constexpr int kSkillIndex = 1, kItem = 2; // the shortcut kinds the panel reads
    std::unordered_map<int, PlainRecord> records;
    for (int i = 0; i < 15; ++i) records[800 + i] = {70 + i, 1};
    std::unordered_map<int, std::unique_ptr<PlainTimer>> timers;
    const double start = plat::core::Clock::steadySeconds();
    for (int i = 0; i < 15; i += 3) timers[70 + i] = std::make_unique<PlainTimer>(PlainTimer{start + 1e6, 1e6f});
    PlainShortcut shortcuts[15];
    for (int slot = 0; slot < 15; ++slot) shortcuts[slot] = {slot < 12 ? kSkillIndex : kItem, 800 + slot};
    plat::scene::Node* panel = plat::scene::Node::create();
    panel->retain();
    PlainSlotNodes slots[15];
    for (int slot = 0; slot < 15; ++slot) {
        slots[slot].icon = plat::scene::Sprite::create();
        panel->addChild(slots[slot].icon);
        if ((70 + slot) % 3 != 70 % 3) continue;
        slots[slot].overlay = plat::scene::Sprite::create();
        slots[slot].icon->addChild(slots[slot].overlay);
        slots[slot].label = plat::scene::Label::create();
        slots[slot].label->setSystemFontSize(25);
        slots[slot].overlay->addChild(slots[slot].label);
    }
    PlainSelected selected;
    selected.record = &records[800];
    const float px = 300, pz = 300;
    bool barVisible = true;
    const bool pushed = true, moving = true;
    float angle = 45, lastSent = 45;
    double padGap = 0;
    float quickClock = 0;
    const bool bibleWar = false;
    double comboEnds[2] = {start + 1e9, start + 1e9};
    int comboCounts[2] = {0, 0};
    // One slot's cool-time display, for an item slot (its label shown) or a skill slot.
    auto coolSlot = [&](PlainSlotNodes& nodes, const PlainShortcut& shortcut, bool showLabel, double now) {
        const auto record = records.find(shortcut.value);
        if (record == records.end() || !nodes.icon) return;
        const auto timer = timers.find(record->second.group);
        if (timer == timers.end() || now >= timer->second->end) return;
        nodes.icon->setOpacity(200);
        if (!nodes.label) return;
        nodes.label->setVisible(showLabel);
        const float remaining = static_cast<float>(timer->second->end - now);
        const int step = PlainTimeStep(remaining) + 1;
        if (nodes.shownStep == step) return;
        nodes.shownStep = step;
        nodes.label->setString(std::to_string(static_cast<int>(remaining / 86400.0f)));
    };
    for (auto _ : state) {
        // The selection.
        const PlainSelected* target = &selected;
        benchmark::DoNotOptimize(target);
        if (!target) {
            barVisible = false;
        } else if (target->classType == OBJTYPE_MOVER || target->classType == OBJTYPE_USER) {
            if (target->record && target->record->rank == 5 &&
                std::sqrt((target->x - px) * (target->x - px) + (target->z - pz) * (target->z - pz)) >= 1000)
                barVisible = false;
        }
        // The pad.
        if (pushed && moving && angle != lastSent && plat::core::Clock::steadySeconds() >= padGap)
            lastSent = angle, padGap = plat::core::Clock::steadySeconds() + 0.2;
        // The panel.
        const double now = plat::core::Clock::steadySeconds();
        for (int i = 0; i < 3; ++i)
            if (shortcuts[12 + i].type == kItem) coolSlot(slots[12 + i], shortcuts[12 + i], true, now);
        for (int slot = 0; slot < 10; ++slot) coolSlot(slots[slot], shortcuts[slot], false, now);
        if (quickClock < 1.0f)
            quickClock += kDt;
        else
            quickClock = 0;
        benchmark::DoNotOptimize(bibleWar);
        for (int c = 0; c < 2; ++c) {
            if (plat::core::Clock::steadySeconds() < comboEnds[c]) continue;
            comboCounts[c] = 0;
            comboEnds[c] = plat::core::Clock::steadySeconds() + 2;
        }
        plat::core::Clock::advance(kDt);
        benchmark::DoNotOptimize(barVisible);
        benchmark::DoNotOptimize(comboCounts);
    }
    panel->release();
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
    if (active)
        active->ApplyActiveObj();
    else
        CObj2D::ClearActiveObj();
}
BENCHMARK(BM_CombatUpdate);

// The bound of the combat update: the same search written plainly over the same structures. The 150
// objects, each allocated on its own with the size of the game's object of its kind, linked into the
// cells of a plain field grid of the zone's cell size; per update the window of cells around the
// player's box walked, each object's area tested against the box, the drops among them tested for
// whom they belong to (none of them the player's), and the blink state compared.
struct PlainFieldObject {
    PlainFieldObject* next = nullptr;
    int classType = 0;
    float left = 0, top = 0, right = 0, bottom = 0; // the area
    bool ownedDrop = false;
    uint64_t owner = 0;
    int ownerParty = 0;
};
// NOLINTNEXTLINE(cppcoreguidelines-pro-type-member-init): the rest pads it to a field object's size, never read
template <size_t Size> struct PlainSized : PlainFieldObject { unsigned char rest[Size - sizeof(PlainFieldObject)]; };

void BM_PlainCombatUpdate(benchmark::State& state) {
    CombatFixture& f = Combat();
    const CSizeI grid = f.zone.GetFieldGridSize();
    const int cell = CZone2D::kFieldCell;
    std::vector<PlainFieldObject*> heads(static_cast<size_t>(grid.cx * grid.cy), nullptr);
    std::vector<std::unique_ptr<PlainFieldObject>> objects;
    for (int i = 0; i < kDrops + kMonsters; ++i) {
        const float angle = static_cast<float>(i) * 0.7f, reach = 60.0f + static_cast<float>(i % 7) * 50.0f;
        const float x = 480 + reach * std::cos(angle), z = 360 + reach * std::sin(angle);
        std::unique_ptr<PlainFieldObject> obj;
        if (i < kDrops)
            obj = std::make_unique<PlainSized<sizeof(CItemRes2D)>>();
        else
            obj = std::make_unique<PlainSized<sizeof(CMover2D)>>();
        obj->classType = i < kDrops ? OBJTYPE_ITEMRES : OBJTYPE_MOVER;
        obj->left = x - 12, obj->right = x + 12, obj->top = z - 12, obj->bottom = z + 12;
        obj->ownedDrop = i < kDrops, obj->owner = i < kDrops ? kOtherOwner : 0;
        const size_t at =
            static_cast<size_t>(static_cast<int>(z) / cell) * grid.cx + static_cast<size_t>(static_cast<int>(x) / cell);
        obj->next = heads[at];
        heads[at] = obj.get();
        objects.push_back(std::move(obj));
    }
    const float px = 480, pz = 360;
    const int range = 500;
    const uint64_t me = 0x5007;
    const int myParty = 0;
    bool blink = false;
    for (auto _ : state) {
        const float boxLeft = static_cast<float>(static_cast<int>(px - range)),
                    boxTop = static_cast<float>(static_cast<int>(pz - range));
        const float boxRight = static_cast<float>(static_cast<int>(px + range)),
                    boxBottom = static_cast<float>(static_cast<int>(pz + range));
        const int left = std::max(static_cast<int>(boxLeft) / cell - 1, 0),
                  top = std::max(static_cast<int>(boxTop) / cell - 1, 0);
        const int right = std::min(static_cast<int>(boxRight) / cell + 2, grid.cx);
        const int bottom = std::min(static_cast<int>(boxBottom) / cell + 2, grid.cy);
        bool any = false;
        for (int row = top; row < bottom && !any; ++row)
            for (int column = left; column < right && !any; ++column)
                for (const PlainFieldObject* o = heads[static_cast<size_t>(row) * grid.cx + column]; o; o = o->next) {
                    if (!(o->left < boxRight && boxLeft < o->right && o->top < boxBottom && boxTop < o->bottom))
                        continue;
                    if (o->classType != OBJTYPE_ITEMRES) continue;
                    if (!o->ownedDrop || o->owner == 0 || o->owner == me ||
                        (o->ownerParty > 0 && o->ownerParty == myParty)) {
                        any = true;
                        break;
                    }
                }
        if (any != blink) blink = any;
        benchmark::DoNotOptimize(blink);
    }
}
BENCHMARK(BM_PlainCombatUpdate);

} // namespace
