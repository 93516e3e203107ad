#pragma once
#include "data/ItemAttrModif.h"
#include "data/PropCtrl.h"

// An item or skill record (skills are records of the item table with the same fields).
struct PropItem : PropCtrl {
    PropItem* ActiveSkillProp() { return this; }
    // 14 abilityMin, 15 abilityMax, 12 abilityExtra, any other key 0.
    int GetValue(int key) const;
    // Base attributes with a non-zero id and a value other than 0.0.
    int GetAttrCount() const;

    bool IsPolyMorph() const { return skillType == 6; }
    // The mover object a pet-summoning item names: its morph id.
    int GetSummonObjectIndex() const { return morphId; }
    bool IsTeleportSkill() const { return skillType == 10; }
    bool IsSpecialSkill() const { return skillType == 1 || skillType == 10; }
    bool IsDefaultSkill() const { return passive == 0 && activeSkill == 0; }
    bool IsUseTimeItem() const { return useTime > 0; }
    // The part whose worn item comes off when this one is put on (-1: every worn item linked to this
    // one's part). The table has no such field, so every record answers kNoLinkPart: wearing an item
    // takes off nothing but what its own slot held.
    static constexpr int kNoLinkPart = -2;
    int GetLinkPart() const { return kNoLinkPart; }
    // The control part's object type, 1 for an item and 2 for a skill. The record layout holds no such
    // field, so every record reads 0 and nothing treats a record as a skill by it (nor as an item: the
    // use request that wants one sends nothing).
    int GetObjType() const { return 0; }
    // The icon number is not in the record layout either: every item reads 0 and shows icon 0.
    int GetIconNumber() const { return 0; }
    // Hit sounds 1 to 4 (by the struck mover's material), the yellow-hit value, the frozen-use value,
    // the hit-count flag and the skill's hit count: the record layout holds none of them, so every
    // record reads 0 (no sound, no yellow hit, not usable frozen, no hit count of its own).
    int GetHitSound(int) const { return 0; }
    int GetYellowHit() const { return 0; }
    int GetFrozenUse() const { return 0; }
    int GetHitCountFlag() const { return 0; }
    int GetSkillHitCount() const { return 0; }
    // The attack-motion flag (-1: the weapon plays its own motion), the weapon's sound and the two voice
    // sounds: not in the record layout either, so 0 (the mover's motions, no sound).
    int GetAttackMotionFlag() const { return 0; }
    int GetWeaponSound() const { return 0; }
    int GetVoiceSound(int) const { return 0; }
    // The form a skill leaves its user in: above 0 the skill's buff morphs into it; 0 or less ends a
    // morph.
    int GetFormValue() const { return morphId; }
    // The hit effect a blow of the record shows on its target and the coin price are not in it either:
    // every record reads 0 (no effect, not sold for coins).
    int GetHitSfx() const { return 0; }
    int GetCoinPrice() const { return 0; }
    bool IsAttackStyle() const { return attackStyle >= 2 && attackStyle <= 5; }
    bool IsReqClass(int cls) const {
        return (reqClass1 == 0 && reqClass2 == 0) || cls == reqClass1 || cls == reqClass2;
    }

    // The bits of `flags`.
    bool IsNoTrade() const { return (flags & 0x01) != 0; }
    bool IsNoBank() const { return (flags & 0x04) != 0; }
    bool IsNoSale() const { return (flags & 0x08) != 0; }
    bool IsQuestItem() const { return (flags & 0x10) != 0; }
    int GetRangeType() const { return (flags >> 5) & 3; }

    int activeSkill = 0; // -1 none
    int groupId = 0;
    int setItemId = 0;
    short stackMax = 0; // -1 unlimited, 1 not stackable
    short unlimitedUse = 0;
    int abilityMin = 0;
    int abilityMax = 0;
    short itemKind = 0; // 8 weapon, 9 armour, 15 potion, 31 crystal, 38 gem, 39/54 accessory
    short itemKind2 = 0;
    int abilityExtra = 0;
    signed char reqPromotion = 0;
    int morphId = 0;
    float weight = 0.0f;
    int price = 0;
    int learnItemCount = 0;
    int range = 0;
    int areaRange = 0;
    short extra1 = 0;
    signed char attackStyle = 0;
    signed char goodDeed = 0;
    ItemAttrModif attrModif[3];
    int buffParam = 0;
    int refreshGroup = 0;
    int buffTimeStack = 0;
    int buffType = 0;
    int buffTime = 0;      // seconds
    float coolTime = 0.0f; // seconds
    int skillType = 0;
    int passive = 0;
    int reqMP = 0;
    unsigned short reqSkill = 0;
    unsigned short reqSkillLevel = 0;
    short extra2 = 0;
    short extra3 = 0;
    unsigned char reqRace = 0;
    unsigned char reqClass1 = 0;
    unsigned char reqClass2 = 0;
    unsigned char socketColor = 0;
    short equipPart2 = 0;
    int extra4 = 0;
    unsigned short flags = 0; // 0 no trade, 2 no bank, 3 no sale, 4 quest item, 5-6 range type
    int extra5 = 0;
    short equipPart = 0; // -1 not equippable
    short fakeEquipPart = 0;
    unsigned char useTarget = 0;
    short socketKind[4] = {};
    short level = 0;
    short reqLevel = 0;
    short reserved = 0;
    short motion = 0;
    int extra6 = 0;
    int sfx = 0;
    int grade = 0;
    short trackSfx = 0;
    short auraSfx = 0;
    int useTime = 0; // minutes
    int expireType = 0;
    unsigned short summaryText = 0;
    unsigned short dropRouteText = 0;
    unsigned short sound1 = 0;
    unsigned short sound2 = 0;
};

// The item table (configure/propitem.dat), read on demand. After the offset table the file lists
//   u16 class-skill count, then per entry: u8 class, u16 skill
// and a record is the control head, the item part (411 bytes, mostly i32 cut to each field's width;
// the layout is spelled out in ReadAt) and the control tail: 576 bytes.
class CPropItem : public CPropCtrl {
    DECLARE_PROP_INSTANCE(CPropItem)
public:
    static constexpr unsigned kItemPartSize = 411;
    static constexpr unsigned kRecordSize = kHeadSize + kItemPartSize + kTailSize;

    using CPropBase::Load;
    bool Load() override { return LoadOnDemand(); }
    // The head of CPropCtrl, then the class-skill list into the game-data context.
    int ReadFile(CFileIO& file) override;
    PropCtrl* ReadAt(CFileIO& file, int id) override;

    PropItem* GetPropItem(int index) { return static_cast<PropItem*>(GetProp(index)); }
    std::string GetSummary(PropItem* prop) const;
    std::string GetDropRoute(PropItem* prop) const;

    // Reads the item part and the tail of a record from an archive (the head already read).
    void ReadItemPart(CAr& ar, PropItem* prop);

private:
    CPropItem() = default;
};
DECLARE_PROP_GLOBAL(CPropItem)
