#pragma once
#include "item/Item.h"

// One of the seven packs of a container (equipment, inventory, bank, ...): an item of prop index 0
// whose slots are the pack's, of which the first open count are usable (the rest exist but are closed).
//
// Forms, little-endian:
//   Serialize       bool bag flag | the bag's own item record (no tail), ending in the bag's pack form
//   pack form       u8 pack size | u8 open count | when the size is not 0: u8 filled count n,
//                   n x (u8 slot, item record). A size of 0 leaves the bag as it is.
//   SerializeClient u32 bag id | the bag's pack form
//   SerializeBotClient (reading only) u32 (dropped) | u8 pack size | u8 open count | when the size is
//                   not 0: u8 n, n x (u8 slot, short record: u32 id, u16 prop index, u16 count)
// The writers send every filled slot, open or closed, in slot order.
class CBag : public CItem {
public:
    CBag() = default;

    bool Serialize(CAr& ar) override;
    bool SerializePack(CAr& ar) override;
    bool SerializeClient(CAr& ar) override;
    bool SerializeBotClient(CAr& ar);
    // The login form (SerializeClient, or SerializeBotClient in bot mode) read into a pack of a
    // container whose id map was just cleared, so nothing of the pack is in it: the slots are emptied
    // once, by the size the form gives, or at `loginSize` when it gives none or is cut before it.
    bool ReadLoginPack(CAr& ar, bool botMode, int loginSize);
    // Also opens every slot.
    bool SetPackSize(int n, bool link = true) override;
    bool IsBag() const override { return true; }

    int GetPackCount() const { return m_nPackCount; }
    void SetPackCount(int count) { m_nPackCount = count; }
    bool GetBagFlag() const { return m_bBagFlag; }
    // Filled slots among the open ones.
    int GetCountSlotInItem() const;
    // The first filled open slot holding the id, or null.
    CItem* FindItemId(unsigned id) const;

protected:
    int GetOpenCount() const override { return m_nPackCount; }
    void SetOpenCount(int count) override { m_nPackCount = count; }

private:
    bool m_bBagFlag = false; // carried in the bag form, not read by the client
    int m_nPackCount = 0;
};
