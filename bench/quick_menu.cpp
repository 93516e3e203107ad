// The field quick menu's work per frame, beside a plain bound doing the same work.
//
// BM_QuickMenuFrame: one frame of the quick menu (its phone row, the portal and storage search over the
// zone's objects) and of the player's buff strip (its icons diffed against the buff list) with 2,000
// movers in the zone, every tenth an NPC of storage service too far away for its button (so its
// distance is taken), and 40 buffs on the player, each with its icon already made. Goal: at most 1.5x
// its bound.
//
// BM_PlainQuickMenuFrame, the bound: the same class-type and service checks and the same distances over
// a flat array of the 2,000 objects, and each of the 40 buffs matched by (index, key) against a flat
// array of the 40 icons.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "data/ProjectHooks.h"
#include "data/PropItem.h"
#include "hud/menus/WndBuffDisplay.h"
#include "hud/menus/WndConvenientMenu.h"
#include "platform/scene/node.h"
#include "teardown.h"
#include "support/HudImages.h"
#include "support/TableWriter.h"
#include "support/TempDir.h"
#include "support/WorldFileWriter.h"
#include "world/Buff.h"
#include "world/Factory.h"
#include "world/HudEvents.h"
#include "world/Mover2D.h"
#include "world/User2D.h"
#include "world/World.h"
#include "world/Zone2D.h"

namespace {

constexpr int kObjects = 2000;
constexpr int kBuffs = 40;
constexpr int kFirstBuff = 900;
constexpr float kCentre = 1200; // of a zone of 2,400 x 2,400

CVector3 Spot(int i) {
    // Spread over the zone, none within reach of the player's button (the nearest is 200 away).
    const float angle = static_cast<float>(i) * 0.37f, reach = 200.0f + static_cast<float>(i % 13) * 25.0f;
    return CVector3(kCentre + reach * std::cos(angle), 0, kCentre + reach * std::sin(angle));
}

struct QuickMenuFixture {
    umbtest::TempDir dir;
    CZone2D zone;
    CUser2D user;
    plat::scene::Node* hud = nullptr;
    CWndConvenientMenu* menu = nullptr;
    ~QuickMenuFixture() {
        if (hud) hud->release();
    }

    QuickMenuFixture() {
        std::vector<umbtest::ItemRecord> items(kBuffs);
        for (int i = 0; i < kBuffs; ++i) {
            items[static_cast<size_t>(i)].prop.index = kFirstBuff + i;
            items[static_cast<size_t>(i)].prop.groupId = kFirstBuff + i;
            items[static_cast<size_t>(i)].buffTime = 600;
        }
        umbtest::UseHudFolder(dir.path());
        dir.write("configure/propitem.dat", umbtest::BuildItemFile({}, items));
        CPropItem::GetInstance()->SetFileName("configure/propitem.dat");
        CPropItem::GetInstance()->Load();
        // Every object of the zone is a mover of the movers' list.
        CProjectHooks::SetObjTypeHook([](int, int) { return 5; });
        umbtest::ZoneFileSpec field;
        field.width = field.height = 2400;
        const std::string bytes = umbtest::BuildZoneFile(field);
        zone.LoadZoneBytes(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned>(bytes.size()),
                           "base");
        zone.Build();
        CWorld::GetInstance()->SetActZone(&zone);
        user.InitPosition(CVector3(kCentre, 0, kCentre));
        user.SetZone(&zone);
        user.ApplyActiveObj();
        for (int i = 0; i < kObjects; ++i) {
            auto* mover = static_cast<CMover2D*>(CFactory::CreateObj(OBJTYPE_MOVER));
            mover->SetContentType(CONTENT_MONSTER);
            if (i % 10 == 0) mover->SetNpcFunction(6);
            mover->SetId(static_cast<unsigned>(20000 + i));
            mover->InitPosition(Spot(i));
            if (!zone.AddObj(mover)) mover->release();
        }
        for (int i = 0; i < kBuffs; ++i) user.GetBuff()->Add(kFirstBuff + i, 600, 0x100 + static_cast<uint64_t>(i), 0, false, false);
        hud = plat::scene::Node::create();
        hud->retain();
        menu = CWndConvenientMenu::create();
        hud->addChild(menu);
        CHudEvents::m_pBuffDisplay->OnJoinZone(&user);
        CHudEvents::m_pQuickMenu->OnPlayerArrived();
        // The icons are made on the first frame; the benchmark measures the frames after.
        CHudEvents::m_pBuffDisplay->OnFrame(0);
        menu->OnUpdate(0);
    }
};

QuickMenuFixture& QuickMenu() {
    static QuickMenuFixture fixture;
    return fixture;
}

void BM_QuickMenuFrame(benchmark::State& state) {
    QuickMenuFixture& f = QuickMenu();
    f.user.ApplyActiveObj();
    for (auto _ : state) {
        f.menu->OnUpdate(1.0f / 30);
        CHudEvents::m_pBuffDisplay->OnFrame(1.0f / 30);
    }
    state.counters["icons"] = f.menu->GetMyBuffDisplay()->GetPanel()->GetBuffCount();
    state.counters["objects"] = f.zone.GetObjCount();
}
BENCHMARK(BM_QuickMenuFrame);

struct PlainObject {
    float x, z;
    int classType;
    int service;
    unsigned id;
};
struct PlainBuff {
    int index;
    uint64_t key;
};

void BM_PlainQuickMenuFrame(benchmark::State& state) {
    std::vector<PlainObject> objects;
    for (int i = 0; i < kObjects; ++i) {
        const CVector3 at = Spot(i);
        objects.push_back({at.x, at.z, OBJTYPE_MOVER, i % 10 == 0 ? 6 : 0, static_cast<unsigned>(20000 + i)});
    }
    std::vector<PlainBuff> buffs, icons;
    for (int i = 0; i < kBuffs; ++i) buffs.push_back({kFirstBuff + i, 0x100 + static_cast<uint64_t>(i)});
    icons = buffs;
    const float px = kCentre, pz = kCentre;
    for (auto _ : state) {
        unsigned found = 0;
        for (const PlainObject& o : objects) {
            if (o.classType != 21 && o.service != 6 && o.service != 9) continue;
            const float dx = o.x - px, dz = o.z - pz;
            if (std::sqrt(dx * dx + dz * dz) < 144) {
                found = o.id;
                break;
            }
        }
        benchmark::DoNotOptimize(found);
        int matched = 0;
        for (const PlainBuff& b : buffs)
            for (const PlainBuff& icon : icons)
                if (icon.index == b.index && (icon.key == b.key || icon.key == 0 || b.key == 0)) {
                    ++matched;
                    break;
                }
        benchmark::DoNotOptimize(matched);
    }
}
BENCHMARK(BM_PlainQuickMenuFrame);

} // namespace
