#pragma once
#include <map>
#include <string>
#include <vector>

#include "controls/ScrollControl.h"
#include "item/Item.h"
#include "platform/core/geometry.h"
#include "ui/BaseControl.h"

class CBag;
class CMover2D;
class CScrollControl;
class CScrollMenu;
class CTabControl;
class CUser2D;
namespace plat::scene {
class MenuItemImage;
class Sprite;
class Touch;
} // namespace plat::scene

// One item in a framed slot of a window: a reward, a price, a mail attachment, a crafting ingredient.
// The slot keeps its own copy of the item it shows (the caller's item is never referenced after a
// call), draws it as an icon button decorated as every item icon (CItemIcon), and on a touch opens the
// item tooltip or passes the touch on to its window. Currencies and point amounts show as pseudo-items:
// records of fixed prop indexes whose count is the amount.
//
// Children of the icon button it makes or touches, by tag: 24 the count label, 101 the unusable border,
// 299 the enhance-stone mark, 300 the required-level label.
class CItemControl : public CBaseControl {
    RTTI_DECLARE(CItemControl)
public:
    static constexpr int kTagEnhanceStone = 299;
    // The prop indexes of the pseudo-items.
    enum PseudoItem {
        kGold = 5431,
        kExp = 5432,
        kCash = 5434,
        kAchievementPoint = 5441,
        kMileage = 5443,
        kTier = 18504,
        kStatpoint = 18528,
        kGuildExp = 18529,
        kGuildPoint = 18530,
        kTierExp = 20830,
    };

    static CRTTI* CreateObject();
    static CItemControl* create();

    // The frame from the record's image at the record's size and style (the frame's own size for a 0 x 0
    // record), the icon button at the record's (left, top) margin tagged with the control id; the window
    // becomes the command target.
    void InitWithProp(CPropWndCtrl* record, CBaseControl* window) override;
    // The same inside a scroll control, whose visible area the icon's touches must fall in.
    void InitWithPropScroll(CPropWndCtrl* record, CBaseControl* window, CScrollControl* scroll);
    plat::scene::MenuItemImage* GetBtn() const { return m_pIcon; }
    CScrollControl* GetScroll() const { return m_pScroll; }
    virtual void Update(float) {}

    // Shows a copy of the item (null empties the slot). `markBound` marks the caller's item bound first;
    // `zeroGrey` greys the icon while the count is 0.
    void SetItem(CItem* item, bool border, bool levelCheck, bool grey, bool markBound, bool zeroGrey);
    void SetItem(int propIndex, int count, bool border, bool levelCheck, bool grey, bool markBound, int specialLevel);
    // Copies the item and decorates from the item itself, rebuilding the icon only when it changed.
    void SetItemEx(CItem* item, bool border, bool levelCheck, bool sockets);
    // Shows the item with its own count on the label, while the copy (what the tooltip shows) has `count`.
    void SetItemMail(CItem* item, int count);
    void SetGold(int amount) { SetPseudoItem(kGold, amount); }
    void SetExp(int amount) { SetPseudoItem(kExp, amount); }
    void SetCash(int amount) { SetPseudoItem(kCash, amount); }
    void SetAchievementPoint(int amount) { SetPseudoItem(kAchievementPoint, amount); }
    void SetMileage(int amount) { SetPseudoItem(kMileage, amount); }
    void SetTier(int amount) { SetPseudoItem(kTier, amount); }
    void SetStatpoint(int amount) { SetPseudoItem(kStatpoint, amount); }
    void SetGuildExp(int amount) { SetPseudoItem(kGuildExp, amount); }
    void SetGuildPoint(int amount) { SetPseudoItem(kGuildPoint, amount); }
    void SetTierExp(int amount) { SetPseudoItem(kTierExp, amount); }
    void SetEmpty();
    bool IsEmpty() const { return m_item.GetProp() == nullptr; }
    CItem* GetItem() { return &m_item; }

    void SetItemNum(int count);
    void SetItemNumZeroGray(int count);
    void SetItemNumLabel(const std::string& text);
    void SetItemNumLabelVisible(bool visible);

    void SetIcon(const std::string& imagePath);
    void SetIcon(plat::scene::Sprite* sprite);
    void SetIconScaleSize(float scale) { m_fIconScale = scale; }
    // The border of a border kind in the unusable border's place (tag 101).
    void SetBorder(int borderKind);
    void SetBorderBlockVisible(bool visible);
    void EnhanceStoneOn();
    void EnhanceStoneOff();
    void SetShowSkin(bool show);
    // The slot's frame picture from its record, or null.
    plat::scene::Node* GetSkin() const { return m_pSkin; }
    void SetRGBColor(const plat::core::Color3B& colour);
    void SetDummyDesign() {}

    void SetTooltip(bool on) { m_bTooltip = on; }
    void SetTooltipType(int kind) { m_nTooltipType = kind; }
    void SetUserTarget(CUser2D* owner) { m_pOwner = owner; }
    bool IsTooltip() const { return m_bTooltip; }
    int GetTooltipType() const { return m_nTooltipType; }
    bool IsGrey() const { return m_bGrey; }
    // With the tooltip on, opens it for the shown copy; else the window hears the touch.
    void OnCommand(plat::core::Ref* sender) override;
    // What opens the item tooltip of a slot's copy, in the slot's window (the item windows' floor sets it
    // when its floor is installed; null: none, a touch only logs).
    using TooltipOpener = void (*)(int kind, CItem* item, CBaseControl* window, CUser2D* owner);
    static void SetTooltipOpener(TooltipOpener opener);

    // Whether showing `next` where `current` is shown needs the icon image (sockets) rebuilt.
    static bool IsUpdateIcon(const CItem* current, const CItem* next);
    static bool IsUpdateIconSocket(const CItem* current, const CItem* next);
    // Puts or takes the enhance-stone mark on an icon (the grid uses them too).
    static void EnhanceStoneOn(plat::scene::Node* icon);
    static void EnhanceStoneOff(plat::scene::Node* icon);

protected:
    ~CItemControl() override = default;

private:
    void Build(CPropWndCtrl* record, CBaseControl* window, CScrollControl* scroll);
    void SetPseudoItem(int index, int amount);

    CItem m_item;
    CBaseControl* m_pTarget = nullptr; // not owned
    plat::scene::MenuItemImage* m_pIcon = nullptr;
    plat::scene::Node* m_pSkin = nullptr;
    bool m_bTooltip = true;
    float m_fIconScale = 1.0f;
    CUser2D* m_pOwner = nullptr; // not owned
    int m_nTooltipType = 12;
    bool m_bZeroGrey = false;
    bool m_bGrey = false;
    CScrollControl* m_pScroll = nullptr;
};

// What a grid icon was last built from: the record's icon number and the socket image index of each
// of the item's first five child slots (0 for an empty one).
struct ItemIconNumber {
    int m_nIconNumber = 0;
    std::vector<int> m_vecSocket;
};

// A list of items shown as a paged grid of slots in a scroll view: the player's bag or bank, or any list
// a window assembles. It draws the slot frames (one batch node), one icon button per slot, lock buttons
// over the slots the bag has not opened, check marks for single and multiple selection, filter tabs and
// cool-time overlays; a touch is reported to its window (OnShortcutClick), which decides what it means.
//
// Keys and positions: the list maps keys to items (a bag's slot numbers, empty ones null, or 0, 1, 2 ...
// for a list a window pushes). Icons are numbered by grid position n = page * rows * columns + row *
// columns + column, pages left to right, rows top down. A redraw gives the next grid position to each
// key whose item passes the filter, so the listed items always show packed from position 0; each
// icon's tag is then the key of the item it shows.
//
// Tags: icons carry their key; lock buttons 30000 + position (30000 ... 30144 cover every slot of the
// largest bag); filter tabs 1000 ... 1006; the tab blocker 999900. A touch is told a tab, a lock button
// or an icon by its sender, so icon tags never pass for the others. Children of an icon: 30000 the check
// mark, 299 the enhance-stone mark, 51231 the cool-time overlay.
class CInventoryControl : public CScrollControl {
    RTTI_DECLARE(CInventoryControl)
public:
    static constexpr int kTabAll = 1000;
    static constexpr int kTabEquipment = 1001;
    static constexpr int kTabJewelry = 1002;
    static constexpr int kTabPotion = 1003;
    static constexpr int kTabEtc = 1004;
    static constexpr int kTabEnhance = 1005;
    static constexpr int kTabUnlocked = 1006;
    static constexpr int kLockTag = 30000;
    static constexpr int kLockTagLast = 30144;
    static constexpr int kCheckTag = 30000;
    static constexpr int kBlockerTag = 999900;
    static constexpr int kInventoryPositionBase = 200;
    static constexpr float kGap = 10;

    static CRTTI* CreateObject();
    static CInventoryControl* create();

    bool init() override;
    void InitWithProp(CPropWndCtrl* record, CBaseControl* window) override;

    // Lays the grid out: frames, icons, optional bank panels and filter tabs (horizontal pages).
    void MakeBagItem(int direction, int columns, int rows, int pages, bool bankPanels, bool filterTabs);
    // Whether the grid holds that many pages of columns x rows already: a refresh of the same shape keeps
    // its slot nodes (and the filter chosen) and only places the items again.
    bool HoldsPages(int columns, int rows, int pages) const {
        return m_nSlotsPerPage == columns * rows && GetIconCount() == columns * rows * pages;
    }
    void SetOffsetShortcut(int x, int y) { m_vOffset = plat::core::Vec2(static_cast<float>(x), static_cast<float>(y)); }
    void MakeInvenFilter();

    // ---- The list
    void SetBag(CBag* bag);
    void PushItemAt(CItem* item, int key);
    void PopItemAt(int key, bool refresh);
    void ClearInventory(bool deleteItems, bool forgetIcons);
    // As ClearInventory(false, false) and a push of each item at the keys 0, 1, 2 ..., the list's
    // entries taken over in place rather than made again.
    void SetPackedItems(const std::vector<CItem*>& items);
    CItem* GetItem(int key) const;
    CItem* GetItemId(unsigned id) const;
    plat::scene::MenuItemImage* GetItemIcon(int position) const;
    const std::map<int, CItem*>& GetBagMap() const { return m_mapBag; }
    int GetSlot() const { return m_nSlotsPerPage; }
    CTabControl* GetTabControl() const { return m_pTabGroup; }
    void SetBagID(int id) { m_nBagId = id; }
    int GetBagID() const { return m_nBagId; }
    void SetMover(CMover2D* mover) { m_pMover = mover; }
    int GetIconCount() const { return static_cast<int>(m_mapIcon.size()); }
    int GetLastTouchedTag() const { return m_nLastTag; }
    plat::scene::Node* GetLockButton(int position) const;

    // ---- Refresh
    // With an active player: the bound bag re-read, the selection refreshed, every slot redrawn.
    void UpdateStatus();
    void ItemAllSetting(const std::vector<unsigned>* newIds);
    void UpdateIcon(int position);
    void SaveItemMap(int position, CItem* item);
    // The record of the picture an icon shows: the item's icon number and socket images.
    static void SaveIconNumber(ItemIconNumber& entry, CItem* item, const PropItem* prop);
    bool IsUpdateIcon(int position, CItem* item) const;
    bool IsUpdateIconSocket(int position, CItem* item) const;
    void UpdateLockItems();
    void OnUpdateCoolTime(float dt);

    // ---- Filters
    void SetFilter(int tabId);
    int GetFilter() const { return m_nFilter; }
    void SetFilterIndex(const std::vector<int>& propIndexes) {
        m_vecIndex = propIndexes;
        m_bCoolSlotsStale = true;
    }
    bool IsFilter(CItem* item) const {
        // Without a tab's lists every item with a record is shown: the grid's walks ask this of every slot.
        if (m_vecInclude.empty() && m_vecExclude.empty() && m_vecIndex.empty()) return item && item->GetProp();
        return IsFilterKind(item) && IsFilterIndex(item);
    }
    bool IsFilterKind(CItem* item) const;
    bool IsFilterIndex(CItem* item) const;
    void FindItemChangeTab(CItem* item);
    int FindItemPage(unsigned id) const;

    // ---- Selection
    void SetSelectedItem(CItem* item);
    CItem* GetSelectedItem() const { return m_pSelected; }
    int GetSelectedItemCount() const { return static_cast<int>(m_mapSelect.size()); }
    void SetSelectedItemMulti(CItem* item);
    int SetSelectedSpritePosMulti(CItem* item);
    int SetSelectedSpritePosMulti(int tag);
    int SetSelectedSpritePosMultiEx(CItem* item, bool remove);
    void SelectItemAll();
    void SelectItemCount(int count, int, int);
    void SelectItemAllCancel();
    void GetSelectItemVector(std::vector<CItem*>* out) const;
    void SelectItemSave(const std::map<int, CItem*>& saved);
    void SetSelectItemSave(bool keep) { m_bKeepSelection = keep; }
    const std::map<int, CItem*>& GetSelectMap() const { return m_mapSelect; }
    void UpdateSelectedIcon();
    bool IsMarked(int position) const;

    // ---- Slots, pages and tabs
    void OnButtonClick(plat::core::Ref* sender, int tag) override;
    void LockSlotOpenPopUp(int tag);
    void LockSlotOpenPopUpForBank(int tag);
    void OnInventorySlotOpen();
    // Inventory positions count the inventory's 144 slots from 200.
    static bool IsInvenSlotItem(int position) { return position >= 200 && position < 200 + 144; }
    void RemoveItem(int position);
    void SetPage(int page);
    void SetPageVisible(bool visible);
    void SetSlotBarVisible(bool visible);
    void SetSlotBar(const plat::core::Size&) {}
    void SetTabEnable(int tag, bool enable);
    void EnabledTabs(bool enable);
    void SetTabVisible(bool visible);
    void SetBlockTabs(bool block);
    void SetVisibleVipBack(bool visible);
    void SetVisibleVipBack2(bool visible);
    void setTouchPriority(int priority) override;

    // ---- Icons
    void SetItemVisible(int position, bool visible);
    void SetBorderBlockVisible(bool visible);
    void EnhanceStoneOn(int position);
    void EnhanceStoneOff(int position);
    // The icon a guide step points at: target type 3 by prop index, 4 by kind; null otherwise.
    plat::scene::Node* FindGuideBoxParent(const CGuideContent* step) const;
    // Whether the running guide step lets the item be touched: a step of target type 3 only the item of
    // its prop index, of type 4 only an item of its kind; no step, or another type, every item.
    static bool IsGuideTouchable(const CItem* item);
    void TooltipOff() {}
    using CScrollControl::OnUpdateToolTip; // the other overloads stay callable
    void OnUpdateToolTip(float) {}

    // ---- The grids alive, for the item messages' refresh
    // Every grid made and not yet destroyed, in the order made.
    static const std::vector<CInventoryControl*>& GetLiveGrids();
    // The bound bag read again and every slot redrawn (with an active player; nothing without a bag):
    // the item messages' refresh of a grid that shows a bag of the player's container.
    void RefreshBoundBag(const std::vector<unsigned>* newIds);
    CBag* GetBoundBag() const { return m_pBag; }
    // Binds the bag (for its locked slots and the refresh) and keeps the positions already pushed.
    void BindBag(CBag* bag) { m_pBag = bag; }
    // What opens the slot-opening popup for a bag (1 inventory, 2 bank); the popup's floor sets it.
    using SlotOpener = void (*)(int bag);
    static void SetSlotOpener(SlotOpener opener);

    // ---- Dragging an item
    // A finger that goes down on an item of a bound inventory or bank and moves on lifts the item: its
    // slot dims and a copy of its icon follows the finger above the grid. Letting go over another
    // item's slot asks the server to move the item there, over an empty open slot to the first free
    // slot (255); letting go on its own slot, a locked slot or outside the visible grid puts it back.
    // The server's answer moves the icons. Taps are untouched: a press that does not move stays a tap.
    // No drag starts while a guide step leads the player's touches.
    static constexpr float kDragStart = 20;          // the distance from the press that lifts the item
    static constexpr int kDragIconZOrder = 99999999; // above the filter tabs
    static constexpr int kDragIconTag = 999901;
    static constexpr unsigned char kFirstFreeSlot = 255;
    static constexpr unsigned char kDimmedOpacity = 110;
    void SetItemDrag(bool on);
    bool IsItemDrag() const { return m_bItemDrag; }
    bool IsDragging() const { return m_bDragging; }
    plat::scene::Node* GetDragIcon() const { return m_pDragIcon; }
    // The grid position under a point in world coordinates inside the visible grid, or -1.
    int PositionAt(const plat::core::Vec2& world) const;
    // Each step of a touch the grid's icon menu took.
    void OnDragBegan(plat::scene::Touch* touch);
    void OnDragMoved(plat::scene::Touch* touch);
    // True when the touch was a drag (the menu then drops the press).
    bool OnDragEnded(plat::scene::Touch* touch);
    void OnDragCancelled();

protected:
    ~CInventoryControl() override;

private:
    // Walks the listed items that pass the filter in key order with their grid positions, while the
    // visitor answers true.
    template <class F> void ForEachShown(F&& visit) const;
    // The grid position of the item under the filter, or -1.
    int PositionOf(const CItem* item) const;
    int PositionOfKey(int key) const;
    // The grid position and key that show the item (left as they are when none does).
    void FindShown(const CItem* item, int& position, int& key) const;
    bool ToggleMark(int position, int key, CItem* item, bool wanted);
    void SetMark(plat::scene::Node* icon, bool on);
    // Puts a lifted item back: the copy goes, the slot is lit again.
    void EndDrag();

    int m_nLastTag = 0;
    CItem* m_pSelected = nullptr; // not owned
    int m_nMarks = 0;             // check marks SetMark made and took not away (one gone with its icon stays)
    CScrollMenu* m_pIconMenu = nullptr;
    std::map<int, plat::scene::MenuItemImage*> m_mapIcon;
    int m_nBagId = 0;
    CBag* m_pBag = nullptr; // not owned
    CMover2D* m_pMover = nullptr;
    plat::core::Vec2 m_vOffset;
    std::map<int, CItem*> m_mapBag;
    std::map<int, plat::scene::Node*> m_mapLock;
    std::map<int, ItemIconNumber> m_mapIconNumber;
    bool m_bKeepSelection = false;
    std::map<int, CItem*> m_mapSelect;
    plat::scene::Node* m_pBankPanel1 = nullptr;
    plat::scene::Node* m_pBankPanel2 = nullptr;
    int m_nFilter = kTabAll;
    std::vector<int> m_vecInclude;
    std::vector<int> m_vecIndex;
    std::vector<int> m_vecExclude;
    std::vector<int> m_vecCoolingGroups; // the cool-time pass's, kept between frames
    // The shown slots whose item has a record, by cool group then position: the cool-time pass finds a
    // cooling group's slots without walking the bag. Made again at the pass after anything that changes
    // what is shown (the list, the filter, the icons, a redraw).
    struct CoolSlot {
        int group;
        int position;
        const PropItem* prop;
    };
    std::vector<CoolSlot> m_vecCoolSlots;
    bool m_bCoolSlotsStale = true;
    CTabControl* m_pTabGroup = nullptr;
    int m_nSlotsPerPage = 0;
    std::vector<CTabControl*> m_vecTabs;
    plat::core::Size m_viewSize;
    // The drag: the press's key and item id (looked up again on release), whether it lifted, the
    // copy that follows the finger and the dimmed icon (both in the tree, kept for the drag).
    bool m_bItemDrag = true;
    int m_nDragKey = -1;
    unsigned m_nDragItemId = 0;
    bool m_bDragging = false;
    plat::core::Vec2 m_vDragBegin;
    plat::scene::Node* m_pDragIcon = nullptr;
    plat::scene::MenuItemImage* m_pDragSource = nullptr;
};
