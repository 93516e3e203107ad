#pragma once
#include <cstdint>
#include <vector>

#include "net/NetMsgHandler.h"

class CAr;
class CObj2D;

// The game connection's handler of relics. The relic messages are addressed to a player object inside
// the zone packet and change that player's relics; called without a player they read nothing.
class CNetMsgRelics : public CNetMsgHandler {
public:
    // "snd_relics_equip.mp3"
    static constexpr int kEquipSound = 178;

    static CNetMsgRelics* GetInstance();

    void AddMessage() override;

    // 2640 in: i32 altar, i32 coin bonus count, u64 id; id not 0: i32 slot, i32 table index, i32 value,
    // i32 exp; id 0: one i32.
    void OnRelicsCreate(CAr& ar, CObj2D* obj);
    // 2641 in: nothing is read.
    void OnRelicsRemove(CAr& ar, CObj2D* obj);
    // 2642 in: u64 id, i32 slot, bool equip.
    void OnRelicsEquip(CAr& ar, CObj2D* obj);
    // 2643 in: u64 target, i32 exp gained, i32 n, n x u64 consumed relic.
    void OnRelicsCompound(CAr& ar, CObj2D* obj);
    // 2644 in: u32 rate count.
    void OnRelicsCnt(CAr& ar, CObj2D* obj);

    // 2640 out: bool; only while the player may own another relic.
    void SendRelicsCreate(bool value);
    // 2642 out: u64 id, i32 slot, bool equip.
    void SendRelicsEquip(uint64_t id, int slot, bool equip);
    // 2643 out: u64 target, i32 n, n x u64 material.
    void SendRelicsCompound(uint64_t target, const std::vector<uint64_t>& materials);
    // Sends nothing.
    void SendRelicsRemove() {}
};
