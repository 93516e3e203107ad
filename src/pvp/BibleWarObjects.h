#pragma once
#include <array>

#include "world/TriggerController.h"

class CAniSpritePack;

// The bible war's world objects, zone controls the factory makes by class type: regen towers (32),
// bible towers (33), command statues (34) and balance statues (35). Each reads the trigger controller's
// surrounding record and then its own fields, makes its effects at the first record, shows them from
// its fields and the bible-war state (UpdateEffVisible), and advances only the visible ones each frame.
// A race outside 0-2 reads as no race.
class CBibleWarObject : public CTriggerController {
public:
    static constexpr int kMaxEffects = 3;

    void Serialize(CAr& ar) override { CTriggerController::Serialize(ar); }
    bool OnUpdate(float dt) override;
    virtual void UpdateEffVisible() = 0;
    CAniSpritePack* GetEffect(int n) const {
        return n >= 0 && n < kMaxEffects ? m_apEffect[static_cast<size_t>(n)] : nullptr;
    }

protected:
    // The effect of that sprite-pack file as a child (z order of 1, 0 or none); null when none is made.
    CAniSpritePack* MakeEffect(int n, const char* file, const int* zOrder);
    void ShowAll(bool visible);
    static int ReadRace(int race) { return race >= 0 && race <= 2 ? race : 0; }

    std::array<CAniSpritePack*, kMaxEffects> m_apEffect{};
};

// A revival point a race can occupy. Surrounding record: i32 tower id | i32 owner race | bool handling.
// Hidden while its owner is -1 (unknown) and shown again once a record gives an owner of 0 or more.
class CBibleRegenTower : public CBibleWarObject {
public:
    static constexpr int kClassType = 32;
    void SerializeAround(CAr& ar) override;
    void UpdateEffVisible() override;
    void SetHandling(bool handling);
    bool m_bHandling = false;
    int m_nTowerId = -1;
    int m_nOwnerRace = -1;
};

// One bible's tower of one race, glowing while the bible rests in it. Surrounding record: u8 race |
// i32 bible id | bool handling.
class CBibleTower : public CBibleWarObject {
public:
    static constexpr int kClassType = 33;
    void SerializeAround(CAr& ar) override;
    void UpdateEffVisible() override;
    void SetHandling(bool handling) { m_bHandling = handling; }
    bool m_bHandling = false;
    int m_nRace = 0;
    int m_nBibleId = 0;
};

// A statue glowing while its race has buffs of its kind left. Surrounding record: u8 race.
class CBibleStatue : public CBibleWarObject {
public:
    void SerializeAround(CAr& ar) override;
    void UpdateEffVisible() override;
    int m_nRace = 0;

protected:
    virtual bool IsCommand() const = 0;
};

class CBibleCommand : public CBibleStatue {
public:
    static constexpr int kClassType = 34;

protected:
    bool IsCommand() const override { return true; }
};

class CBibleBalance : public CBibleStatue {
public:
    static constexpr int kClassType = 35;

protected:
    bool IsCommand() const override { return false; }
};
