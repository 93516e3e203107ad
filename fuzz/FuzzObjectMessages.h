#pragma once
// What the fuzz targets of the per-object messages share: a zone with the player's own character, a
// monster and another player registered under fixed ids (1, 2, 3), and one message of a code list
// handed to its handler with one of them (or none) as the addressed object.
//
// Input: u8 code (an index into the target's list, modulo its size) | u8 object (0 none, 1 the player,
// 2 the monster, 3 the other player; modulo 4) | the message body.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "FuzzSupport.h"
#include "core/Ar.h"
#include "core/ArException.h"
#include "messages/NetGame.h"
#include "net/NetGameBase.h"
#include "net/NetMsgHandler.h"
#include "world/AttrCtrl.h"
#include "world/HitDisplay.h"
#include "world/IdMgr.h"
#include "world/Mover2D.h"
#include "world/User2D.h"

namespace fuzzsupport {

// Hits are drawn nowhere: the readers and the world's state are what is fuzzed, not the effect nodes
// (which a frame loop would release).
struct NoHitDisplay : CHitDisplay {
    void AddHit(const CVector3&, int, bool, int, unsigned, bool, int, bool) override {}
    void AddCritical(const CVector3&, bool, unsigned, bool, bool) override {}
    void AddMiss(const CVector3&, bool, unsigned, bool, bool) override {}
    void AddHitSfx(int, CCtrl2D*, CCtrl2D*) override {}
};

struct ObjectMessageWorld {
    NoHitDisplay display;
    CUser2D player;
    CMover2D monster{CVector3(100, 0, 100), OBJTYPE_MOVER, 5, 10, CONTENT_MONSTER, "monster"};
    CUser2D other;

    ObjectMessageWorld() {
        MakeScratchFolder("fuzz_object_messages");
        AddNetMsgHandler(CNetGameBase::GetInstance());
        NetGame().AddMessage();
        CHitDisplay::Set(&display);
        player.SetId(1);
        monster.SetId(2);
        other.SetId(3);
    }
    // Every object back in the zone's registry, alive, with nothing queued.
    void Reset() {
        CIdMgr* ids = CIdMgr::GetInstance();
        for (CCtrl2D* ctrl :
             {static_cast<CCtrl2D*>(&player), static_cast<CCtrl2D*>(&monster), static_cast<CCtrl2D*>(&other)}) {
            if (!ids->GetObj(ctrl->GetId())) ids->Add(ctrl);
            ctrl->GetAttr()->SetCurValue(CAttrCtrl::kHP, 100);
            for (int slot = 0; slot < CCtrl2D::kMaxHitSlots; ++slot) ctrl->ClearDamage(slot);
        }
        player.ApplyActiveObj();
    }
    CObj2D* Pick(uint8_t selector) {
        switch (selector % 4) {
        case 1: return &player;
        case 2: return &monster;
        case 3: return &other;
        default: return nullptr;
        }
    }
};

inline int RunObjectMessage(const std::vector<unsigned>& codes, const uint8_t* data, size_t size) {
    static ObjectMessageWorld* world = new ObjectMessageWorld;
    if (size < 2) return 0;
    world->Reset();
    const unsigned code = codes[data[0] % codes.size()];
    CObj2D* obj = world->Pick(data[1]);
    const CNetGameBase::NetTargetPair entry = CNetGameBase::GetHandler(code);
    if (entry.IsEmpty()) std::abort(); // the list names a code nobody handles
    CAr ar(const_cast<uint8_t*>(data + 2), static_cast<unsigned>(size - 2), 1);
    CPacketException guard("fuzz");
    ar.SetException(&guard);
    try {
        entry.Call(ar, obj);
    } catch (CArException*) {}
    return 0;
}

} // namespace fuzzsupport
