#pragma once
#include <cstdint>

#include "world/Ctrl2D.h"

struct PropItem;
class CAniSpritePack;
class CItem;
class CLabel;
class CModelNode;
class CUser2D;

// The game connection's list of fresh drops, which the drop-position message fills before the item
// itself is announced; the messages floor registers it.
struct IFreshDrops {
    // Whether the item of this object id has just been dropped; its entry then leaves the list.
    virtual bool TakeFreshDrop(unsigned objectId) = 0;

protected:
    ~IFreshDrops() = default;
};

// An item lying on the ground of a zone (class type 4, category 4): its name in the colour of its
// grade with the grade's effect beneath it, a one-second spawn effect when it has just been dropped, a
// mark over a bible of the bible war, and the rule of who may pick it up. An owned drop belongs to its
// owner or the owner's party; any other item may carry a trigger that decides.
//
// Around record (SerializeAround, loading):
//   u16 category | u16 index | u16 x | u16 z | bool owned |
//   when owned: u32 drop item index, u64 owner user id, u32 owner party | bool has trigger |
//   [trigger around record]
// Storing writes the has-trigger bool and the trigger's record.
class CItemRes2D : public CCtrl2D {
public:
    CItemRes2D();
    CItemRes2D(const CVector3& position, CItem* item);

    void SerializeAround(CAr& ar) override;
    bool OnUpdate(float dt) override;
    void ApplySprite() override;
    void DrawCollision(bool) override {}
    void OnJoinZone(CZone2D* zone) override;
    void InitProp(bool withCtrl) override;
    void setOpacity(uint8_t opacity) override;

    void SetItem(const CVector3& position, int category, int index, int flags);
    // The item record: of the drop item index for an owned drop, else of the object's index.
    PropItem* GetPropItem() const;
    unsigned GetDropItemIndex() const { return m_bOwnedDrop ? m_dwDropItemIndex : 0; }
    bool IsOwnedDrop() const { return m_bOwnedDrop; }
    uint64_t GetOwner() const { return m_idOwner; }
    int GetOwnerParty() const { return m_nOwnerParty; }
    void SetOwnerClear() { m_idOwner = 0, m_nOwnerParty = 0; }
    bool IsPickUp(CUser2D* user, bool ownedOnly) const;
    // The name label, the grade colour and effect, and the bible mark.
    void ViewItem();
    // The label's colour and outline by the record's grade, and the grade's effect once (z 100).
    void CreateEffGrade(const PropItem* record);
    // The mark of the bible-war setting of the record's index, once (at y -60, z 1).
    void CreateEffBible(const PropItem* record);
    // Draws nothing of its own.
    virtual void Render(void*) {}
    CModelNode* GetSpawnEffect() const { return m_pSpawnEffect; }
    CModelNode* GetGradeEffect() const { return m_pGradeEffect; }
    CAniSpritePack* GetBibleMark() const { return m_pBibleMark; }
    // The effect file of a grade (1..7; the normal one for any other).
    static const char* GradeEffectFile(int grade);
    void UpdateOpacity();
    CLabel* GetNameLabel() const { return m_pNameLabel; }
    // The zone number an item of kind 37 remembers.
    void SetZoneNumber(int zone) { m_nZoneNumber = zone; }
    int GetZoneNumber() const { return m_nZoneNumber; }
    // Label colour of a grade (r, g, b); false for a grade outside 1..7 (the colour stays).
    static bool GradeColor(int grade, plat::core::Color3B& colour);

private:
    void Init();

    CModelNode* m_pSpawnEffect = nullptr;   // a child while it plays; it removes itself after 1 s
    CModelNode* m_pGradeEffect = nullptr;   // a child
    CAniSpritePack* m_pBibleMark = nullptr; // a child
    CLabel* m_pNameLabel = nullptr;
    bool m_bOwnedDrop = false;
    unsigned m_dwDropItemIndex = 0;
    uint64_t m_idOwner = 0;
    int m_nOwnerParty = 0;
    int m_nZoneNumber = 0;
};
