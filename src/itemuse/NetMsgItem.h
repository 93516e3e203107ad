#pragma once
#include <memory>
#include <string>
#include <vector>

#include "net/NetMsgHandler.h"

class CActionArgArray;
class CAr;
class CItem;
class CMover2D;
class CObj2D;

// One kind of item gained, as the reward and decomposition lists carry it.
struct ITEM_INDEX {
    int m_nIndex = 0;
    int m_nCount = 0;
    bool m_bBound = false;
    int m_nExtra = 0;
    bool operator==(const ITEM_INDEX&) const = default;
};

// A three-value entry of the dealing request's lists.
struct Object2 {
    unsigned m_nFirst = 0;
    unsigned m_nSecond = 0;
    unsigned m_nThird = 0;
};

// Ids of the items that arrived in a fresh inventory slot, in arrival order (duplicates kept); the
// inventory grid marks them as new. Emptied when the equipment tab closes and when a zone is prepared.
extern std::vector<unsigned> g_vecNewItemId;

// The game connection's handler of item messages and the sender of the item requests.
//
// In (bodies little-endian, an item record being CItem::Serialize's form):
//   536 item        u8 pack | item record (in bot mode the body of 548)
//   548 bag         u8 pack | f32 weight (not kept) | the pack's client form (bot form in bot mode)
//   531 move        u32 id | u32 new id | i16 count | u8 from | u8 to | u8 slot (255 first free) | bool
//   534 move all    as 531; the bool asks for the bank's refresh
//   595 change pos  u32 id | u32 other id (all bits set: none) | u8 pack | u8 pack | u8 other's slot |
//                   u8 item's slot
//   837 count       u32 id | u32 count
//   840 enhance off u32 id | bool
//   843 bound       u32 id
//   845 enhance     u32 id | u8 level
//   538 weight      f32 (not kept)
//   876 cool time   u16 item index | bool reset
//   944 delete      u32 mover id | u32 item id
//   820 to bag      u32 id | u8 pack                       821 from socket  u32 id | u8 socket | u8 pack
//   525 taken       u32 id | u32 - | u32 mover id | u32 holder id | u8 | u8
//   547 worn        u32 mover id | u16 item index | u8 slot | u32 colour | u8 enhance level
//   546 taken off   u32 mover id | u8 slot | i32 full-set id
//   839 durability  u32 id | u32                           846 worn enhance u32 item index | u8 level
//   585 used        u32 id                                 2783 full set    i32 full-set id
//   3128 owner gone u32 field item id                      3129 drop        u32 mover id | u32 field
//                                                                           item id | u16 x | u16 y
//   780 get item, 875 cancel move, 565 vendor list: no body
// Service replies:
//   946 enhance     u16 result                             567 socketed     u32 target | u32 gem |
//                                                                           u32 new id | u16 count
//   575 extract     bool | u8 socket (read only while the socket tab is open)
//   363 pierced     u8 socket                              844 sockets      u32 id | u8 socket count
//   364 gem made    u32 gem index | bool success
//   362 decomposed  u8 - | u8 n | n x (u32 index, u32 count, bool bound)
//   1365 option     u8 | u8 | u8 | f32                     1366, 1368, 1371, 522: bool
//   1367 options    u8 n | n x (u8 -, u8 attribute, u8 value type, u8 grade, f32 value)
//   1121 link item  u8 result | item record when 2         2312 lock        u32 id | bool
//   2457 expiry     u32 id | i64 time                      2313 restore list (the restore window's)
//   2314 restored   bool
// A short body stops at the archive's exception; what was changed before stays.
class CNetMsgItem : public CNetMsgHandler {
public:
    static constexpr int kMaxListSize = 255; // list sizes are single bytes on the wire

    static CNetMsgItem* GetInstance();

    void AddMessage() override;

    void OnItem(CAr& ar, CObj2D* obj);
    void OnBag(CAr& ar, CObj2D* obj);
    void OnGetItem(CAr& ar, CObj2D* obj);
    void OnMoveItem(CAr& ar, CObj2D* obj);
    void OnMoveItemAll(CAr& ar, CObj2D* obj);
    void OnChangePosItem(CAr& ar, CObj2D* obj);
    void OnItemNumber(CAr& ar, CObj2D* obj);
    void OnItemEnhanceDisable(CAr& ar, CObj2D* obj);
    void OnItemBelongingEquip(CAr& ar, CObj2D* obj);
    void OnItemEhnaceLevel(CAr& ar, CObj2D* obj);
    void OnWeight(CAr& ar, CObj2D* obj);
    void OnCoolTime(CAr& ar, CObj2D* obj);
    void OnDeleteItemInContainer(CAr& ar, CObj2D* obj);
    void OnCancelItemMove(CAr& ar, CObj2D* obj);
    void OnItemToInventory(CAr& ar, CObj2D* obj);
    void OnSocketToInventory(CAr& ar, CObj2D* obj);
    void OnMoveItemFromContainer(CAr& ar, CObj2D* obj);
    void OnEquipFakeItem(CAr& ar, CObj2D* obj);
    void OnUnequipFakeItem(CAr& ar, CObj2D* obj);
    void OnItemDurability(CAr& ar, CObj2D* obj);
    void OnEquipEhnaceLevel(CAr& ar, CObj2D* obj);
    void OnUseItem(CAr& ar, CObj2D* obj);
    void OnFullSetItemEffect(CAr& ar, CObj2D* obj);
    void OnItemOwnerClear(CAr& ar, CObj2D* obj);
    void OnItemDropPosition(CAr& ar, CObj2D* obj);

    // Service replies.
    void OnEnhanceResult(CAr& ar, CObj2D* obj);
    void OnIntoSocket(CAr& ar, CObj2D* obj);
    void OnExtractSocket(CAr& ar, CObj2D* obj);
    void OnSocketPiercing(CAr& ar, CObj2D* obj);
    void OnItemPiercingSocket(CAr& ar, CObj2D* obj);
    void OnGemSynthesis(CAr& ar, CObj2D* obj);
    void OnDecomposingItem(CAr& ar, CObj2D* obj);
    void OnItemOptionAdd(CAr& ar, CObj2D* obj);
    void OnItemOptionAddApply(CAr& ar, CObj2D* obj);
    void OnItemOptionChange(CAr& ar, CObj2D* obj);
    void OnItemOptionChangeApply(CAr& ar, CObj2D* obj);
    void OnItemToolTipInfo(CAr& ar, CObj2D* obj);
    void OnItemSell(CAr& ar, CObj2D* obj);
    void OnItemLockFlag(CAr& ar, CObj2D* obj);
    void OnItemExpireTimeExtend(CAr& ar, CObj2D* obj);
    void OnItemRestoreList(CAr& ar, CObj2D* obj);
    void OnItemRestore(CAr& ar, CObj2D* obj);
    void OnDealingSuccess(CAr& ar, CObj2D* obj);
    void OnVendorItemList(CAr& ar, CObj2D* obj);

    // The decomposition reply's list, entries of the same index and bound flag merged (first-seen order).
    static std::vector<ITEM_INDEX> ReadDecomposed(CAr& ar);

    // Refreshes the open item views after a change (a null item: a whole pack changed).
    // Refreshes the item views that are open after an item change (a null item: a whole pack changed):
    // the status bar's potion counts, then every bag grid showing the player's inventory (with the new
    // items marked) or, with refreshBank, the bank.
    void UpdateItem(CItem* item, bool refreshBank);
    // Offers a newly got item in the better-equipment prompt when it beats what the player wears in its
    // part. emptySlotsBefore: the inventory's empty open slots before the item came.
    void LootBetterItem(CItem* item, int emptySlotsBefore);

    // ---- Requests (bodies little-endian; a slot of 255 is the first free one; counts and ids cut to
    // their field's width; lists hold at most 255 entries and their count byte says how many follow)
    // 584: u16 index; only for an index with an item record.
    void SendUseItemIndex(int itemIndex);
    // 585: u8 n | n x argument (CActionArg's form); only for 1 to 9 arguments whose first names an
    // item record that is not a skill record.
    void SendUseItem(CActionArgArray& arguments);
    // 591: u16 count | the first argument only.
    void SendUseItemAll(CActionArgArray& arguments, int count);
    // 522: string name | u32 value | u8 n | n x (u32 first, u16 third) | u8 m | bool flag |
    //      m x (flag: u32 first, i16 third; else: i16 second, i16 third)
    void SendDealingItem(const std::string& name, bool flag, unsigned value, const std::vector<Object2>& first,
                         const std::vector<Object2>& second);
    // 2456: u32 id
    void SendUseTimeItem(unsigned long itemId);
    // 531: u32 id | i16 count (-1: the item's whole count) | u8 from | u8 to | u8 slot
    void SendMoveItem(CItem* item, int count, int sourcePack, int destinationPack, int destinationSlot);
    // 534: u16 n | n x (u32 id, i16 whole count, u8 from, u8 to, u8 slot); nothing for a null entry.
    void SendMoveItemAll(const std::vector<CItem*>& items, int sourcePack, int destinationPack, int destinationSlot);
    // 346: u8 pack
    void SendItemArrange(int pack);
    // 329: u32 id
    void SendRemoveItem(CItem* item);
    // 375: u32 id | i16 count
    void SendRemoveItemPiece(CItem* item, int count);
    // 556: no body
    void SendMoveAllItemFromGiftBox();
    // 3133 / 3134: u8 slots to open
    void SendInventorySlotOpen(int count);
    void SendBankSlotOpen(int count);
    // 3150: u32 box id | u32 choice
    void SendSelectBoxItem(unsigned long boxItemId, int choice);
    // 2312: u32 id | bool lock
    void SendItemLockFlag(unsigned long itemId, bool lock);
    // 2313: u32 id of the restore item
    void SendItemRestoreList(unsigned long itemId);
    // 2314: u32 id | i64 value
    void SendItemRestore(unsigned long id, long long value);
    // 2457: u32 id
    void SendItemExpireTimeExtend(unsigned long itemId);
    // 1121: u64 owner | u32 id
    void SendItemToolTipInfo(unsigned long long ownerId, unsigned itemId);
    // 1371: u8 n | n x u32 id; more than kMaxListSize ids are refused (logged), nothing is sent.
    void SendItemSell(const std::vector<unsigned long>& itemIds);
    // 317: string title
    void SendOpenShop(const std::string& title);
    // 572: u32 id | u32 additional item id (0 none)
    void SendEnhanceItem(CItem* item, unsigned long additionalItemId);
    // 598: u32 id | i32 value
    void SendSpecialEnhanceItem(CItem* item, int value);
    // 567: u32 target id | u32 socket item id | i16 count | u8 socket. A gem of a second kind the
    // target already holds is refused with a message box and not sent.
    void SendIntoSocket(CItem* target, CItem* socketItem, int count, int socket);
    // 575: u32 id | u8 socket | bool extract
    void SendExtractSocket(unsigned itemId, int socket, bool extract);
    // 363: u32 id (the second argument is not sent)
    void SendSocketPiercing(unsigned itemId, int ignored);
    // 364: u8 n | n x u32 id
    void SendGemSynthesis(const std::vector<unsigned long>& gemIds);
    // 362: u8 n | n x u32 id
    void SendDecomposingItem(const std::vector<int>* itemIds);
    // 1365: u32 id | u32 value | bool flag
    void SendItemOptionAdd(CItem* item, int value, bool flag);
    // 1367: u32 id | u8 option line | u32 its attribute | u8 its grade
    void SendItemOptionChange(CItem* item, const std::vector<int>* choice);

    // What the item messages tell and ask the floors above; each registers its own when its floor is installed.
    struct Hooks {
        void (*pfnItemsChanged)() = nullptr;          // the held quests recount their items (questwindows/)
        int (*pfnItemPower)(CItem* item) = nullptr;   // an item's battle power (pvp/)
        bool (*pfnShopOpen)() = nullptr;              // whether the cash shop is open (shop/)
        void (*pfnOfferEquip)(CItem* item) = nullptr; // offers a better item to wear (menus/)
        void (*pfnItemWindows)() = nullptr;           // the open tooltip and equipment tab follow (itemwindows/)
        void (*pfnBankWindow)() = nullptr;            // the open bank window follows (itemwindows/)
        void (*pfnBankArrived)() = nullptr;           // the bank bag came: the bank window opens (itemwindows/)
        // A move (531): the open attribute sheet rebuilds, the equipment slot window's figure and status
        // labels follow (itemwindows/).
        void (*pfnItemMoved)() = nullptr;
        void (*pfnCostume)() = nullptr; // the equipment slot window's figure follows (itemwindows/)
        // An expiry was extended: the open equipment tab, its figure and the auction view (itemwindows/).
        void (*pfnExpiryExtended)() = nullptr;
        // An item was used: the open equipment tab's items and status and the auction view (itemwindows/).
        void (*pfnItemUsed)() = nullptr;
        void (*pfnBattleFieldShop)() = nullptr;          // the open battlefield shop's inventory (pvp/)
        void (*pfnItemRestoreList)(CAr& body) = nullptr; // opens the restore list and reads it (itemwindows/)
        void (*pfnItemSold)() = nullptr;                 // the shop sell tab starts again (shop/)
        void (*pfnQuestTracker)(CItem* item) =
            nullptr;                                  // the quest tracker refreshes; an item is counted again (quest/)
        void (*pfnPotionPane)(CItem* item) = nullptr; // the potion pane recounts, the item's icon clicks (hud/)
        void (*pfnNewItem)(const CItem* item) = nullptr; // an item the player's inventory took (growth/)
        void (*pfnShopStatus)() = nullptr;               // the open cash shop's balances follow (shop/)
        // Another player's item for a chat link: the tooltip shows it and keeps it while it shows (itemwindows/).
        void (*pfnLinkedItem)(std::unique_ptr<CItem> item) = nullptr;
    };
    static Hooks& GetHooks() {
        static Hooks hooks;
        return hooks;
    }

private:
    // Reads a move body (531, 534) and applies it to the player's container; the moved item or null.
    CItem* ApplyMove(CAr& ar, CObj2D* obj, bool& refreshBank, int* fromOut = nullptr, int* toOut = nullptr);
    // What follows every new or changed item (null when nothing was placed): the command timer runs out,
    // the views are refreshed and the held quests' remote talk of item counts plays.
    void AfterItem(CItem* item);
};
