#pragma once
#include "data/PropCtrl.h"

// A monster or NPC record.
struct PropMover : PropCtrl {
    int attrValue9 = 0;
    int attrValue44 = 0;
    int attrValue45 = 0;
    int level = 0;
    bool preemptiveStrike = false;
    unsigned char race = 0;
    unsigned char creatureType = 0; // 1 animal, 2 machine
    unsigned char moverExtra1 = 0;
    unsigned char moverExtra2 = 0;
    unsigned char raceSkillImmune = 0;
    int attackSpeed = 0;
    int moveSpeed = 0;
    unsigned char hitSoundKind = 0;
    unsigned char mapFlag = 0;
    unsigned char cardFlag = 0;
    unsigned char sex = 0;
    unsigned char monsterRank = 0; // 4 and 5 bosses
    int itemIndex = 0;
    int heightMin = 0;
    int heightMax = 0;
    unsigned char moverKind = 0;
    bool combatMode = false;
    double moverExtraFloat = 0.0;
    bool partsModel = false;
    int nameRule = 0;

    // The name mode (1: a monster keeps the name label it has when a name record comes) and the
    // floor-effect kind (12 and 13 show a monster's name): the record layout holds neither, so every
    // record reads 0.
    int GetNameMode() const { return 0; }
    int GetFloorEffectKind() const { return 0; }
    // Which of a skill's two voice sounds the mover speaks: not in the layout, so 0 (the first).
    int GetVoiceFlag() const { return 0; }
};

// The mover table (configure/propmover.dat), read on demand. A record is the control head, the mover
// part (58 bytes) and the control tail:
//   52 i32 attrValue9, i32 attrValue44, i32 attrValue45, i32 level, bool preemptiveStrike, u8 race,
//      u8 creatureType, u8 moverExtra1, u8 moverExtra2, u8 raceSkillImmune, i32 attackSpeed,
//      i32 moveSpeed, u8 hitSoundKind, u8 mapFlag, u8 cardFlag, u8 sex, u8 monsterRank, i32 itemIndex,
//      u8 moverKind, bool combatMode, f32 moverExtraFloat, bool partsModel, i32 heightMin,
//      i32 heightMax, i32 nameRule
class CPropMover : public CPropCtrl {
    DECLARE_PROP_INSTANCE(CPropMover)
public:
    static constexpr unsigned kMoverPartSize = 58;
    static constexpr unsigned kRecordSize = kHeadSize + kMoverPartSize + kTailSize;

    using CPropBase::Load;
    bool Load() override { return LoadOnDemand(); }
    PropCtrl* ReadAt(CFileIO& file, int id) override;

    PropMover* GetPropMover(int id) { return static_cast<PropMover*>(GetProp(id)); }
    // A mover of kind 5 or 6 with rank 1.
    bool IsAgitCollisionMonster(int id);

private:
    CPropMover() = default;
};
DECLARE_PROP_GLOBAL(CPropMover)
