#pragma once
// The meadow with the local player standing in it and monsters brought in by zone packets of around
// records, read as the client reads them: what the monster benchmarks share.
#include <cstdint>
#include <random>
#include <vector>

#include "core/Ar.h"
#include "messages/NetGame.h"
#include "world/User2D.h"
#include "world/Zone2D.h"

#include "meadow.h"
#include "mover_fixture.h"

namespace benchfield {

struct MonsterMeadow : Meadow {
    CUser2D* player = nullptr;
    unsigned nextId = 10000;

    // The local player, of mover `index` and id 1, put in the zone at (600, 600).
    void AddPlayer(uint16_t index) {
        player = new CUser2D;
        benchmovers::SetUpPlayer(*player, *zone, index, 1);
        player->SetPosition(CVector3(600, 0, 600));
        if (!zone->AddObj(player)) {
            player->release();
            player = nullptr;
        }
    }
    bool ready() const { return zone && layer && player && CUser2D::GetActiveUser() == player; }

    // Zone packets bringing `count` slimes of mover `monster` at random spots of the field, at most 500
    // a packet.
    std::vector<umbtest::Bytes> MonsterPackets(uint16_t monster, int count, std::mt19937& random) {
        return benchmovers::SlimePackets(*zone, monster, count, 500, nextId, random);
    }
    static void Read(std::vector<umbtest::Bytes>& packets) {
        for (umbtest::Bytes& packet : packets) {
            CAr ar(packet.data(), static_cast<unsigned>(packet.size()), 1);
            g_NetGame.OnZonePacket(ar, nullptr);
        }
    }
    int Monsters() const { return zone->GetObjCount() - 1; }
    // Every monster marked destroyed: the next frame takes them out.
    void DestroyMonsters() {
        const CObjArray& movers = zone->GetObjList(5);
        for (int i = 0; i < movers.GetCount(); ++i)
            if (movers.GetAt(i) != player) movers.GetAt(i)->SetDestroy();
    }
};

} // namespace benchfield
