#pragma once
#include <utility>
#include <vector>

#include "platform/core/ref.h"

class CCtrl2D;
class CObj2D;

// One attacker of the player's character: seconds before it is forgotten and its summed damage.
struct ATTACKER {
    int nLife = 0;
    int nPoints = 0;
};

// The other players who recently hurt the player's character, by object id. Every hit restores 180 s;
// once a second, while the player is not fighting, every record loses one. The records lie in one
// array sorted by id: the once-a-second pass walks a few contiguous lines, wherever the heap put them.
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

    using Records = std::vector<std::pair<unsigned long, ATTACKER>>;

    // Valid until the list next changes.
    const ATTACKER* Find(unsigned long id) const;
    // By id, ascending.
    const Records& GetMap() const { return m_vecAttacker; }

    ~CAggro() override;

private:
    CAggro();

    static CAggro* m_pInstance;
    Records m_vecAttacker;
};
