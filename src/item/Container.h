#pragma once
#include "item/Item.h"

// The item packs of a mover. So far the equipment pack alone, the one other players' records carry.
class CContainer {
public:
    explicit CContainer(CItem& equipment) : m_equipment(equipment) {}
    CContainer(const CContainer&) = delete;
    CContainer& operator=(const CContainer&) = delete;

    CItem* GetEquipment() { return &m_equipment; }
    // The equipment pack in its bag form (CItem::SerializeBag); false after a short or too deep record.
    bool SerializeInfo(CAr& ar) { return m_equipment.SerializeBag(ar); }

private:
    CItem& m_equipment;
};
