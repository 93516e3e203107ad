#pragma once
#include <cstdint>

#include "world/Ctrl2D.h"

struct PropItem;
class CItem;
class CLabel;
class CUser2D;

// An item lying on the ground of a zone (class type 4, category 4): its name in the colour of its
// grade, and the rule of who may pick it up. An owned drop belongs to its owner or the owner's party;
// any other item may carry a trigger that decides.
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
    // The name label, the grade colour and marks.
    void ViewItem();
    void UpdateOpacity();
    CLabel* GetNameLabel() const { return m_pNameLabel; }
    // The zone number an item of kind 37 remembers.
    void SetZoneNumber(int zone) { m_nZoneNumber = zone; }
    int GetZoneNumber() const { return m_nZoneNumber; }
    // Label colour of a grade (r, g, b); false for a grade outside 1..7 (the colour stays).
    static bool GradeColor(int grade, plat::core::Color3B& colour);

private:
    void Init();

    CLabel* m_pNameLabel = nullptr;
    bool m_bOwnedDrop = false;
    unsigned m_dwDropItemIndex = 0;
    uint64_t m_idOwner = 0;
    int m_nOwnerParty = 0;
    int m_nZoneNumber = 0;
};
