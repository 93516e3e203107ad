// Combat's costs, each beside its bound in the same run:
// - one zone packet (264) of 255 hit decisions (773), each addressed to one of 255 monsters attacking
//   the player (target found, attack recorded, result queued on its slot), beside the same work done
//   plainly over mover-sized objects in an id map (goal: at most 2 times);
// - the local player's attack rule (IsAttackable) asked of 500 movers of an ordinary zone (monsters,
//   NPCs, other players), beside a plain loop over 500 flat structs testing the same fields
//   (goal: under 20 us).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

#include "core/Ar.h"
#include "messages/NetGame.h"
#include "net/NetGameBase.h"
#include "net/NetMsgHandler.h"
#include "support/UiBenchFolder.h"
#include "support/WorldRecords.h"
#include "ui/LangManager.h"
#include "world/AttackResult.h"

#include "mover_fixture.h"

namespace {

constexpr int kHits = 255;
constexpr int kMovers = 500;
constexpr uint16_t kMonster = 10, kNpc = 20, kPlayerIndex = 1;
constexpr unsigned kPlayerId = 1;

struct Fixture {
    umbtest::TempDir dir;
    CZone2D zone;
    CUser2D player;
    std::vector<CMover2D*> movers;
    umbtest::Bytes packet;

    Fixture() {
        benchmovers::LoadMoverTables(dir,
                                     {benchmovers::Record(kPlayerIndex, 0, 1), benchmovers::Record(kMonster, 7, 1),
                                      benchmovers::Record(kNpc, 0, 0)},
                                     32);
        // The language's fonts, read as the client reads them at start: each mover makes its name label.
        dir.write("config_ui/lang.dat", umbtest::UiBenchFolder::Fonts(3));
        CLangManager::GetInstance()->LoadBinary("config_ui/lang.dat", false);
        benchmovers::LoadActiveZone(zone, umbtest::ZoneFileSpec());
        AddNetMsgHandler(CNetGameBase::GetInstance());
        NetGame().AddMessage();

        CIdMgr* ids = CIdMgr::GetInstance();
        benchmovers::SetUpPlayer(player, zone, kPlayerIndex, kPlayerId);
        // Every third mover a player of the other race, every fifth of the rest an NPC, else monsters.
        for (int i = 0; i < kMovers; ++i) {
            CMover2D* mover = nullptr;
            if (i % 3 == 2) {
                auto* user = new CUser2D;
                user->SetCategory(6, kPlayerIndex, 10, 0);
                user->InitProp(true);
                user->SetRace(2);
                user->SetLevel(20);
                mover = user;
            } else {
                const bool npc = i % 5 == 4;
                mover = new CMover2D(CVector3(100, 0, 100), OBJTYPE_MOVER, 5, npc ? kNpc : kMonster,
                                     npc ? CONTENT_PEACEFUL : CONTENT_MONSTER, "mover");
            }
            mover->SetId(static_cast<unsigned>(100 + i));
            mover->SetZone(&zone);
            mover->GetAttr()->SetCurValue(ATTR_HP, 100);
            ids->Add(mover);
            movers.push_back(mover);
        }
        // 255 hits: monster i strikes the player on slot i % 6 with a knockback point.
        std::vector<umbtest::ZoneRecord> records;
        for (int i = 0; i < kHits; ++i) {
            umbtest::Body body;
            body.u8(static_cast<unsigned>(i % 6)).u32(kPlayerId).u16(0).u8(2).u16(static_cast<unsigned>(i)).u16(40);
            records.push_back({773, false, static_cast<uint32_t>(100 + (i / 2) * 3), body});
        }
        packet = umbtest::ZonePacketBody(records);
    }
};

Fixture& Combat() {
    static Fixture* fixture = new Fixture;
    return *fixture;
}

void BM_ZonePacket255Hits(benchmark::State& state) {
    Fixture& f = Combat();
    for (auto _ : state) {
        CAr ar(f.packet.data(), static_cast<unsigned>(f.packet.size()), 1);
        g_NetGame.OnZonePacket(ar, nullptr);
    }
    if (f.movers[0]->GetDamage(0).size() != 1) state.SkipWithError("the hits were not queued");
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(f.packet.size()));
}

// The bound: per record the same work done plainly over 500 objects of the mover's own size, allocated
// one after another as the fixture's movers are, in an id map. Each record's head is read and its
// attacker looked up by id (a one-entry memo, as hits come two or more from one attacker), the body
// read, the target looked up (the same memo), the attacker's kind and the slot tested, the attack
// recorded on the attacker (count, skill, target, slot) and its own target tested, and the result
// written whole into the slot's queue, emptied first, a plain attack taking the index of the weapon
// record in the attacker's weapon slot or its bare hand's. (A decode of the fields into flat structs
// alone would look up neither object and queue nothing, all of which the path must do.)
// A hit's result as the queue keeps it, the same fields as the game's.
struct PlainResult {
    int hit = 0;
    unsigned attackerId = 0, targetId = 0;
    float x = 0, y = 0, z = 0;
    int hpAfter = 0, damage = 0, flags = 0, skillIndex = 0;
    unsigned selectId = 0;
    bool weaponAttack = false;
    int subDamage = 0;
    bool bossRaid = false;
    int damageType = 0;
};
static_assert(sizeof(PlainResult) <= sizeof(AttackResult));

struct PlainFighter {
    uint32_t id = 0;
    int classType = OBJTYPE_MOVER;
    uint32_t ownTarget = 0;
    int attacks = 0, lastSkill = 0, lastSlot = 0;
    uint32_t lastTarget = 0;
    // The equipment's slots, each an item made on its own when filled, and the item a bare hand holds.
    struct Record {
        int index = 0, itemKind = 0;
    };
    struct Item {
        int index = 0;
        const Record* prop = nullptr;
    };
    std::vector<std::unique_ptr<Item>> equipment;
    Item bareHand;
    std::array<std::vector<PlainResult>, CCtrl2D::kMaxHitSlots> pending;
};

struct alignas(CMover2D) FighterSized : PlainFighter {
    unsigned char rest[sizeof(CMover2D) - sizeof(PlainFighter)]{};
};
static_assert(sizeof(FighterSized) == sizeof(CMover2D));

struct PlainFighters {
    std::vector<FighterSized*> all;
    std::unordered_map<uint32_t, PlainFighter*> ids;
    std::unordered_map<int, PlainFighter::Record> records; // the weapons' item records, by index

    explicit PlainFighters(const std::vector<CMover2D*>& movers) {
        for (CMover2D* mover : movers) {
            auto* f = new FighterSized{};
            f->id = mover->GetId();
            f->classType = mover->GetClassType();
            f->equipment.resize(static_cast<size_t>(std::max(16, mover->GetEquipment()->GetPackSize())));
            if (const PropItem* weapon = mover->GetActiveItemProp()) {
                const PlainFighter::Record& record = records[weapon->index] = {weapon->index, weapon->itemKind};
                f->equipment[15] = std::make_unique<PlainFighter::Item>(PlainFighter::Item{weapon->index, &record});
            }
            all.push_back(f);
            ids.emplace(f->id, f);
        }
    }
    ~PlainFighters() {
        for (FighterSized* f : all) delete f;
    }
    PlainFighter* Find(uint32_t id, uint32_t& lastId, PlainFighter*& last) const {
        if (id != lastId) {
            const auto at = ids.find(id);
            last = at == ids.end() ? nullptr : at->second;
            lastId = id;
        }
        return last;
    }
};

// The weapon slot's item when it holds a weapon (item kind 8), else the bare hand's; its record's index.
int WeaponIndex(const PlainFighter& f) {
    const PlainFighter::Item* held = f.equipment.size() > 15 ? f.equipment[15].get() : nullptr;
    if (!held || held->index == 0 || !held->prop || held->prop->itemKind != 8) held = &f.bareHand;
    return held->prop ? held->prop->index : 0;
}

// One packet's hits done by the bound; a function of its own so that both sides can be counted alike.
[[gnu::noinline]] void PlainHitPacket(const umbtest::Bytes& packet, const PlainFighters& fighters) {
    const unsigned char* at = packet.data();
    const unsigned char* const end = at + packet.size();
    auto u16 = [](const unsigned char* p) { return static_cast<unsigned>(p[0] | (p[1] << 8)); };
    auto u32 = [](const unsigned char* p) {
        return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
    };
    const unsigned count = u16(at);
    at += 2;
    uint32_t attackerId = 0, targetId = 0;
    PlainFighter *attacker = nullptr, *target = nullptr;
    for (unsigned n = 0; n < count && end - at >= 8; ++n) {
        const unsigned length = u16(at);
        if (u16(at + 2) != 773 || length < 8 || length > static_cast<unsigned>(end - at)) break;
        const unsigned char* body = at + 8;
        PlainFighter* mover = fighters.Find(u32(at + 4), attackerId, attacker);
        at += length;
        if (length - 8 < 8 || !mover) continue;
        const int flags = body[7];
        const bool position = (flags & 2) != 0; // the knock-back point is there
        if (position && length - 8 < 12) continue;
        if (mover->classType != OBJTYPE_MOVER && mover->classType != OBJTYPE_USER) continue;
        const int slot = body[0];
        const uint32_t hitTarget = u32(body + 1);
        if (!fighters.Find(hitTarget, targetId, target) || slot == 255) continue;
        const int skill = static_cast<int>(u16(body + 5));
        ++mover->attacks, mover->lastSkill = skill, mover->lastTarget = hitTarget, mover->lastSlot = slot;
        benchmark::DoNotOptimize(mover->ownTarget == 0);
        if (static_cast<size_t>(slot) >= mover->pending.size()) continue;
        std::vector<PlainResult>& queue = mover->pending[static_cast<size_t>(slot)];
        queue.clear();
        PlainResult& result = queue.emplace_back();
        result.hit = 1;
        result.attackerId = mover->id;
        result.targetId = hitTarget;
        if (position) result.x = static_cast<float>(u16(body + 8)), result.z = static_cast<float>(u16(body + 10));
        result.flags = flags;
        result.skillIndex = skill == 0 ? WeaponIndex(*mover) : skill;
        result.weaponAttack = skill == 0;
    }
}

void BM_PlainHitDecode255(benchmark::State& state) {
    Fixture& f = Combat();
    PlainFighters fighters(f.movers);
    // The player the hits fall on stands in the map too, as the registry holds it.
    auto* player = new FighterSized{};
    player->id = kPlayerId;
    fighters.all.push_back(player);
    fighters.ids.emplace(kPlayerId, player);
    for (auto _ : state) {
        PlainHitPacket(f.packet, fighters);
        benchmark::ClobberMemory();
    }
    if (fighters.all[0]->pending[0].size() != 1) state.SkipWithError("the hits were not queued");
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(f.packet.size()));
}

void BM_IsAttackable500(benchmark::State& state) {
    Fixture& f = Combat();
    int attackable = 0;
    for (auto _ : state) {
        attackable = 0;
        for (CMover2D* mover : f.movers) attackable += mover->IsAttackable() ? 1 : 0;
        benchmark::DoNotOptimize(attackable);
    }
    state.counters["attackable"] = attackable;
}

// For scale (no ratio goal): the same decision's fields in flat structs (alive, kind, race, handling),
// no lookups.
struct FlatRule {
    bool live, player, peaceful;
    int race, kind, handling;
};

void BM_PlainRuleLoop500(benchmark::State& state) {
    Fixture& f = Combat();
    std::vector<FlatRule> flat;
    for (CMover2D* m : f.movers)
        flat.push_back({m->IsLive(), m->IsPlayer(), m->IsPeaceful(), m->GetRace(), m->IsPeaceful() ? 0 : 1, 1});
    for (auto _ : state) {
        int attackable = 0;
        for (const FlatRule& r : flat)
            attackable += r.live && r.handling == 1 && !(r.peaceful && r.kind != 1) && (!r.player || r.race != 1);
        benchmark::DoNotOptimize(attackable);
    }
}

BENCHMARK(BM_ZonePacket255Hits)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainHitDecode255)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IsAttackable500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainRuleLoop500)->Unit(benchmark::kMicrosecond);

} // namespace
