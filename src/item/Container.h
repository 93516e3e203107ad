#pragma once
#include <string>
#include <vector>

#include "core/IdMap.h"
#include "item/Bag.h"

class CAr;
class CMover2D;
struct PropItem;

// Everything a mover carries: seven packs and a map from server item id to item.
//
// The map is exact after every operation: every id in it names a live, filled slot of one of the
// seven packs (or a socket of such a slot) that carries that id, and every such filled slot with an id
// is in it. Registering an id that another slot holds takes it from that slot (the id moved); slots
// that are destroyed or emptied leave the map. The packs themselves are not in the map.
class CContainer {
public:
    enum EPack { kEquipment, kInventory, kBank, kMaterialBank, kGemBank, kRepurchase, kGiftBox, kPackCount };
    // Slot counts the player's own data give the packs before they are read.
    static constexpr int kLoginPackSizes[kPackCount] = {25, 144, 72, 60, 60, 14, 20};
    static constexpr int kEquipmentSlots = 25;
    static constexpr int kFreeInventoryOpen = 30;

    // Bound to its mover (null for none); the packs get ids 1 to 7 as they are made.
    explicit CContainer(CMover2D* owner);
    // The free container of the character select window: no owner, 30 open inventory slots.
    CContainer();
    virtual ~CContainer();
    CContainer(const CContainer&) = delete;
    CContainer& operator=(const CContainer&) = delete;

    CMover2D* GetOwner() const { return m_pOwner; }
    CBag* GetBag(int n) { return n >= 0 && n < kPackCount ? &Bag(n) : nullptr; }
    CBag& operator[](int n) { return Bag(n); }
    CBag* GetEquipment() { return &Bag(kEquipment); }
    CBag* GetInventory() { return &Bag(kInventory); }
    CBag* GetBank() { return &Bag(kBank); }
    CBag* GetMaterialBank() { return &Bag(kMaterialBank); }
    CBag* GetGemBank() { return &Bag(kGemBank); }
    CBag* GetRepurchase() { return &Bag(kRepurchase); }
    CBag* GetGiftBox() { return &Bag(kGiftBox); }

    // Frees the slots of all seven packs (their sizes become 0).
    void Free();
    void DestroyAllItem() { Free(); }
    void LinkingAllItem();

    // ---- Ids
    // The item of a server id; null for 0, for an unknown id and for an item of prop index 0.
    CItem* GetItem(unsigned long id) const;
    // Registers the inventory, the equipment, then packs 2 to 6 with everything in them.
    void AddAllItemId();
    // Registers a filled slot and its slots (with clearId its own id is cleared first).
    void AddItemId(CItem* item, bool clearId);
    // Takes the item's ids (and its slots') out of the map and clears them.
    void RemoveItemId(CItem* item);
    // Whether the map is exact (see the class comment); the reason when it is not.
    bool IsIdMapExact(std::string* why = nullptr);
    size_t GetIdCount() const { return m_mapId.size(); }
    // Whether the item's root pack is pack n.
    bool CheckContainer(CItem* item, int n);

    // ---- Sums and finds over packs 0 to 4 admitted by the flags (packs 3 and 4 never are)
    static bool IsFilter(int n, bool inventory, bool equipment, bool bank);
    int SumItemNum(int index, bool inventory, bool equipment, bool bank);
    int SumItemNumWithFilter(bool (*filter)(CItem*, void*), void* context, bool inventory, bool equipment, bool bank);
    int SumAndFindItem(int index, CItem** found, bool inventory, bool equipment, bool bank);
    int SumItemKind(int kind, bool inventory, bool equipment, bool bank, int kind2);
    int SumItemKind2(int kind2, bool inventory, bool equipment, bool bank);
    int SumInventoryItemNum(int index) { return GetInventory()->SumItemNum(index); }
    int SumEquipItemNum(int index) { return GetEquipment()->SumItemNum(index); }
    int SumEnhanceItemNum(int index, int level);
    int CalHaveItem(int index);
    CItem* FindItem(int index, bool inventory, bool equipment, bool bank);
    CItem* FindItemCheckBelonging(int index, bool inventory, bool equipment, bool bank, bool bound);
    CItem* FindQuestItem(int index, bool inventory, bool equipment, bool bank);
    CItem* FindSameKindItem(CItem* item, bool inventory, bool equipment, bool bank);
    // A spirit item (the item itself, or the spirit in slot 0 of an item with an equipment part) of the
    // spirit value (0 any), over all slots of the admitted packs.
    CItem* FindSpirit(int spirit, bool inventory, bool equipment, bool bank);
    // The same over the open slots, looking only at slot 0 of equipment items that have slots.
    CItem* FindEquipSpirit(int spirit, bool inventory, bool equipment, bool bank);
    // The first open inventory slot holding the prop index, or -1.
    int FindItemSlot(int index);
    int FindEquipItem(int) { return 0; }
    int GetWherePartEquipItem(CItem* item);
    bool IsEquipItem(CItem* item);
    bool CanUnequipItem(CItem* item);
    int GetEmptyInventorySlotCount();

    // ---- Lists and checks against items already chosen (open slots)
    // The id of the first inventory item of the prop index not excluded, of at least that special level
    // and count; 0 when there is none. IsCheckEquipItem looks in the equipment.
    unsigned IsCheckInventoryItem(int index, int count, const std::vector<unsigned>& excluded, int level);
    unsigned IsCheckEquipItem(int index, int count, const std::vector<unsigned>& excluded, int level);
    // 0 when the equipment and inventory hold fewer than `needed` units of the index at that level;
    // else the id of the first such item not excluded (equipment first), or 0.
    unsigned IsGetItemCount(int index, int needed, const std::vector<unsigned>& excluded, int level);
    // Appends the id and pack (0 or 1) of every item of the index at that level, equipment first.
    void FindItemIndex(int index, int level, std::vector<unsigned long>& ids, std::vector<short>& packs);
    // The prop indexes of the inventory items of a kind, once each (the list is cleared first); the
    // inventory's open count.
    int GetItemKindList(int kind, std::vector<unsigned>& out);
    // The same for a second kind, appending to the list.
    int GetItemKind2List(int kind2, std::vector<unsigned>& out);
    // Appends the index once when an inventory item has it.
    void GetItemIndexList(int index, std::vector<unsigned>& out);

    // ---- Into the inventory (pack -1 means 1; only 1 and 2 are accepted)
    // Stacks and places the item in the open inventory slots; the slot when all of it went, else null.
    CItem* AddItemToInventory(CItem* item, int pack = 1);
    CItem* AddItemToEmptyInventory(CItem* item, int pack = 1);
    // Moves the item into that slot of the pack (or of the next pack up to 2) when that slot is empty;
    // the emptied source, or null.
    CItem* AddItemToInventorySlot(CItem* item, int pack, int slot);
    bool MoveItemFormGuildBank(CItem* item, int pack, int slot);
    // Sets the count; at 0 or below the item goes with its id. An unlimited-use item keeps its count.
    bool SetItemNum(CItem* item, unsigned count);
    // 1 when the item fits the open inventory slots, else -1.
    int TestAddItemToInventory(CItem* item);
    int TestAddArrayToInventory(CItem* items, int n);
    // The same for the filled slots of a pack.
    int TestAddPackToInventory(CItem* pack);

    // ---- Equipment
    // Equips the item at its part (or its second part); an item it displaces goes to the inventory
    // slot the new one came from, else into the inventory. Null (nothing changes) when the item has no
    // part or the displaced item has nowhere to go.
    CItem* SetEquipItem(CItem* item, int slot);
    bool SetEquipFakeItem(CItem* item);
    bool SetUnEquipFakeItem(CItem* item);
    void ApplyEquipment() {}

    // ---- Moving between packs
    // Moves n units of the item (all when n is its count; a split takes newId) from pack `from` into
    // pack `to` from the slot on. Null when the item is not in pack `from`, the count is not 1 to the
    // item's count, or the slot is not in pack `to`.
    CItem* MoveItem(CItem* item, unsigned newId, int n, int from, int to, int slot);
    // The move a server message confirms.
    bool MoveItemAfterTest(CItem* item, unsigned newId, int n, int from, int to, int slot);

    // ---- Forms
    // The player's own packs, both directions: packs 0 to 4 in order, each CBag::SerializeClient
    //   (u32 bag id | u8 size | u8 open | [u8 n | n x (u8 slot, item record)]).
    // Reading also links the packs and registers every id.
    bool SerializeClient(CAr& ar);
    // The bot form of the same packs (reading only): packs 0 to 4, each CBag::SerializeBotClient.
    bool SerializeBotClient(CAr& ar);
    // The login packs of the player's own record: gives the seven packs their login sizes (25, 144,
    // 72, 60, 60, 14, 20), then reads packs 0 to 4 (the bot form in bot mode), links them and registers
    // every id. Reading ends exactly after the gem bank, where the record's next block begins.
    bool ReadLoginPacks(CAr& ar, bool botMode = false);
    // The equipment pack in its bag form (CBag::Serialize), both directions.
    bool SerializeInfo(CAr& ar);
    // The visible equipment of another player:
    //   when the mover is drawn from parts: u8 n | n x (u8 slot, u16 prop index, u8 special level,
    //   i64 expiry) | then always u16 0
    // Written for the equipment slots 2 and 10 to 24 that hold an item. Reading gives the equipment 25
    // slots, places every entry of index other than 0 and reads the trailing u16.
    bool SerializeAround(CAr& ar, bool drawnFromParts);

    // Weight is not kept: always 0; the server's weight is read and dropped.
    float GetWeight() const { return m_fTotalWeight; }
    void SetWeight(float) {}
    void AddWeight(float) {}
    void DecWeight(float) {}
    void UpdateWeight() {}

private:
    friend class CItem;
    // Erases the item's entry when the map points at it.
    void ForgetSlot(CItem* item);
    template <class F> void ForEachAdmitted(bool inventory, bool equipment, bool bank, bool openOnly, F&& f);
    bool ReadPacks(CAr& ar, bool bot);
    int TestAddListToInventory(const std::vector<CItem*>& items);
    int AppendInventoryIndexes(bool (*match)(const PropItem&, int), int value, std::vector<unsigned>& out);
    unsigned FirstInPack(CBag& bag, int index, int count, const std::vector<unsigned>& excluded, int level);

    CMover2D* m_pOwner = nullptr;
    CIdMap<CItem*> m_mapId; // declared before the packs: they leave it as they go
    // The packs, each made in place the first time it is asked for (a monster's container only ever
    // uses its equipment and inventory); bit n of m_nMadeBags marks pack n made. A pack not made is
    // an empty one.
    union {
        CBag m_aBag[kPackCount];
    };
    unsigned m_nMadeBags = 0;
    bool IsMade(int n) const { return (m_nMadeBags >> n & 1u) != 0; }
    CBag& Bag(int n) {
        if (!IsMade(n)) MakeBag(n);
        return m_aBag[n];
    }
    void MakeBag(int n);
    float m_fTotalWeight = 0.0f;
};
