#pragma once
#include <memory_resource>
#include <unordered_map>

#include "platform/core/ref.h"

class CCtrl2D;
class CObj2D;

// One attacker of the player's character: seconds before it is forgotten and its summed damage.
struct ATTACKER {
    int nLife = 0;
    int nPoints = 0;
};

// The other players who recently hurt the player's character, by object id. Every hit restores 180 s;
// once a second, while the player is not fighting, every record loses one. The records and the map's
// nodes come from a pool of the list's own, so the once-a-second walk reads a few neighbouring lines
// wherever the heap stands.
class CAggro : public plat::core::Ref {
public:
    static constexpr int kLife = 180;

    static CAggro* GetInstance();
    static void DestroyInstance();
    static void ClearInstance();

    // A hit on the player's character: only players with non-zero points count; never below 0 points.
    void Add(CCtrl2D* attacker, int points);
    void DeleteAggro(CCtrl2D* control);
    void InitAggro();
    // Whether the player's primary action is an attack or a skill.
    bool IsAttacking() const;
    void DeleteThreaten(CCtrl2D*) {}
    // The once-a-second decay.
    void OnUpdate(float dt);

    const ATTACKER* Find(unsigned long id) const;
    const std::pmr::unordered_map<unsigned long, ATTACKER*>& GetMap() const { return m_mapAttacker; }

    ~CAggro() override;

private:
    CAggro();
    void FreeRecord(ATTACKER* record);

    static CAggro* m_pInstance;
    // Declared before the map, which gives its nodes back to it.
    std::pmr::unsynchronized_pool_resource m_poolRecords;
    std::pmr::unordered_map<unsigned long, ATTACKER*> m_mapAttacker;
};
