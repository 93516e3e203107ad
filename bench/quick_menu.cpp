// The field quick menu's work per frame, beside a plain bound doing the same work.
//
// BM_QuickMenuFrame: one frame of the quick menu (its phone row, the portal and storage search over the
// zone's objects) and of the player's buff strip (its icons diffed against the buff list) with 2,000
// movers in the zone, every tenth an NPC of storage service too far away for its button (so its
// distance is taken), and 40 buffs on the player, each with its icon already made. Goal: at most 1.5x
// its bound.
//
// BM_PlainQuickMenuFrame, the bound: the same frame written plainly over plain objects and engine nodes
// (see its comment).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/ProjectHooks.h"
#include "data/PropItem.h"
#include "menus/WndBuffDisplay.h"
#include "menus/WndConvenientMenu.h"
#include "platform/core/clock.h"
#include "platform/scene/label.h"
#include "platform/scene/node.h"
#include "platform/scene/sprite.h"
#include "support/HudImages.h"
#include "support/TableWriter.h"
#include "support/TempDir.h"
#include "support/WorldFileWriter.h"
#include "teardown.h"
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
        for (int i = 0; i < kBuffs; ++i)
            user.GetBuff()->Add(kFirstBuff + i, 600, 0x100 + static_cast<uint64_t>(i), 0, false, false);
        hud = plat::scene::Node::create();
        hud->retain();
        menu = CWndConvenientMenu::create();
        hud->addChild(menu);
        CRegistered<IBuffDisplayListener>::Find()->OnJoinZone(&user);
        CRegistered<IQuickMenuListener>::Find()->OnPlayerArrived();
        // The icons are made on the first frame; the benchmark measures the frames after.
        CRegistered<IBuffDisplayListener>::Find()->OnFrame(0);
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
        CRegistered<IBuffDisplayListener>::Find()->OnFrame(1.0f / 30);
    }
    state.counters["icons"] = f.menu->GetMyBuffDisplay()->GetPanel()->GetBuffCount();
    state.counters["objects"] = f.zone.GetObjCount();
}
BENCHMARK(BM_QuickMenuFrame);

// The bound: the same frame written plainly over plain structures and engine nodes. The quick menu: the
// potion check's timer; the four indicators hidden; the signal, network and battery levels compared
// with those shown; the auto-play test; the portal and storage button: the candidates (the zone's portals
// and storage NPCs, taken once as the menu keeps them while the zone's objects stay) walked for the
// first within reach of the player, the two buttons shown or hidden. The buff strip: the 40 buffs each
// matched by (kind, key) against the icons of its kind in a hash map, every icon's staleness marked and
// cleared, the stale ones dropped, and the icons laid out in lines of eight. The objects are of the
// mover's own size, each allocated on its own; the icons are engine sprites.
struct PlainObject {
    float x, z;
    int classType, service;
    unsigned id;
};
struct alignas(CMover2D) PlainObjectSized : PlainObject {
    unsigned char rest[sizeof(CMover2D) - sizeof(PlainObject)];
};
struct PlainBuff {
    int kind;
    uint64_t key;
};
struct PlainIcon {
    plat::scene::Sprite* sprite;
    int kind;
    uint64_t key;
    bool stale, spent;
};

void BM_PlainQuickMenuFrame(benchmark::State& state) {
    std::vector<std::unique_ptr<PlainObjectSized>> objects;
    for (int i = 0; i < kObjects; ++i) {
        const CVector3 at = Spot(i);
        auto o = std::make_unique<PlainObjectSized>();
        o->x = at.x, o->z = at.z, o->classType = OBJTYPE_MOVER, o->service = i % 10 == 0 ? 6 : 0;
        o->id = static_cast<unsigned>(20000 + i);
        objects.push_back(std::move(o));
    }
    std::vector<const PlainObject*> candidates;
    for (const auto& o : objects)
        if (o->classType == 21 || o->service == 6 || o->service == 9) candidates.push_back(o.get());
    std::vector<PlainBuff> buffs;
    for (int i = 0; i < kBuffs; ++i) buffs.push_back({kFirstBuff + i, 0x100 + static_cast<uint64_t>(i)});
    plat::scene::Node* layer = plat::scene::Node::create();
    layer->retain();
    std::vector<std::unique_ptr<PlainIcon>> icons;
    std::unordered_map<int, std::vector<PlainIcon*>> byKind;
    for (const PlainBuff& b : buffs) {
        icons.push_back(
            std::make_unique<PlainIcon>(PlainIcon{plat::scene::Sprite::create(), b.kind, b.key, false, false}));
        layer->addChild(icons.back()->sprite);
        byKind[b.kind].push_back(icons.back().get());
    }
    plat::scene::Node* indicators[4];
    plat::scene::Node *portal = plat::scene::Sprite::create(), *storage = plat::scene::Sprite::create();
    for (plat::scene::Node*& node : indicators) layer->addChild(node = plat::scene::Sprite::create());
    layer->addChild(portal), layer->addChild(storage);
    plat::scene::Label* network = plat::scene::Label::create();
    layer->addChild(network);
    const std::string networkText;
    int wifi = 2, shownWifi = 2, battery = 80, shownBattery = 80;
    const bool autoHunting = false, autoMoving = false;
    double potionCheck = plat::core::Clock::steadySeconds() + 1e9;
    const float px = kCentre, pz = kCentre;
    std::vector<PlainIcon*> stale;
    for (auto _ : state) {
        // The quick menu.
        if (plat::core::Clock::steadySeconds() >= potionCheck) potionCheck = plat::core::Clock::steadySeconds() + 1;
        for (plat::scene::Node* node : indicators) node->setVisible(false);
        if (wifi != shownWifi) shownWifi = wifi;
        if (network->getString() != networkText) network->setString(networkText);
        if (battery != shownBattery) shownBattery = battery;
        if (!autoHunting && !autoMoving) {
            const PlainObject* found = nullptr;
            for (const PlainObject* o : candidates) {
                const float dx = o->x - px, dz = o->z - pz;
                if (std::sqrt(dx * dx + dz * dz) < 144) {
                    found = o;
                    break;
                }
            }
            const bool isPortal = found && found->classType == 21;
            portal->setVisible(isPortal);
            storage->setVisible(found && !isPortal);
            benchmark::DoNotOptimize(found ? found->id : 0u);
        }
        // The buff strip.
        for (const auto& icon : icons) icon->stale = true;
        for (const PlainBuff& b : buffs) {
            bool found = false, spent = false;
            if (const auto kind = byKind.find(b.kind); kind != byKind.end())
                for (PlainIcon* icon : kind->second) {
                    if (icon->key == b.key || icon->key == 0 || b.key == 0) {
                        icon->stale = false;
                        found = true;
                        break;
                    }
                    spent = spent || icon->spent;
                }
            benchmark::DoNotOptimize(found || spent);
        }
        stale.clear();
        for (const auto& icon : icons)
            if (icon->stale) stale.push_back(icon.get());
        benchmark::DoNotOptimize(stale.data());
        int shown = 0;
        for (const auto& icon : icons) {
            const int line = shown / 8;
            if (line >= 2 || icon->spent) {
                icon->sprite->setVisible(false);
                continue;
            }
            icon->sprite->setVisible(true);
            icon->sprite->setAnchorPoint(plat::core::Vec2(0, 0));
            icon->sprite->setPosition(static_cast<float>(shown % 8) * 31, static_cast<float>(line) * -31);
            ++shown;
        }
    }
    layer->release();
}
BENCHMARK(BM_PlainQuickMenuFrame);

} // namespace
