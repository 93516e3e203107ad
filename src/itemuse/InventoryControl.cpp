/*
 * Shows a list of items as a scrolling grid of icons and turns touches into clicks, marks, filter
 * changes and drags. The list maps keys to items, icons are numbered by position, and ForEachShown
 * joins the two by counting the items the filter lets through; an icon's tag carries the key back.
 * MakeBagItem has to build the icons before a redraw can show anything. After that SetBag or
 * SetPackedItems changes the list and ItemAllSetting redraws it, remaking a picture where the
 * saved icon number differs or is missing. Moves and removals go to the server as requests and
 * leave the list alone.
 */
#include <algorithm>
#include <cmath>
#include <iterator>
#include <new>

#include "combat/CoolTime.h"
#include "controls/ScrollMenu.h"
#include "controls/ScrollPage.h"
#include "controls/TabControl.h"
#include "core/LogText.h"
#include "core/PrefixPath.h"
#include "core/Registered.h"
#include "core/ResourcePath.h"
#include "data/LocalText.h"
#include "data/PropItem.h"
#include "item/Bag.h"
#include "item/Container.h"
#include "itemuse/ItemControl.h"
#include "itemuse/ItemIcon.h"
#include "itemuse/NetMsgItem.h"
#include "messages/NetGame.h"
#include "platform/scene/create.h"
#include "platform/scene/menu_item.h"
#include "platform/scene/sprite.h"
#include "platform/scene/sprite_batch_node.h"
#include "platform/scene/touch.h"
#include "shell/GuideService.h"
#include "ui/ColorDefs.h"
#include "ui/FactoryControl.h"
#include "ui/FrameLayer.h"
#include "ui/WndAlert.h"
#include "world/User2D.h"

RTTI_IMPLEMENT(CInventoryControl, CScrollControl, &CInventoryControl::CreateObject, nullptr)

namespace {

using plat::core::Size;
using plat::core::Vec2;
using plat::scene::MenuItemImage;
using plat::scene::Node;
using plat::scene::Sprite;

constexpr int kSocketsSaved = 5;
constexpr int kMaxOpenInventory = 143;

bool Has(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

int SocketImage(CItem* item, int slot) {
    CItem* child = item->GetItemAt(slot);
    return child ? CColorDefs::defineSocketImageIndex(child) : 0;
}

std::string Gui(const std::string& file) {
    return MakePathWithDir(PrefixPath::gui, file);
}

// The grid's icon menu: a scroll menu that also tells the grid every step of the touches it takes, so
// that a press on an item can turn into a drag of it. A drag ends as a dropped press, never a tap.
class CInventoryMenu : public CScrollMenu {
public:
    static CInventoryMenu* create(CInventoryControl* grid) {
        CInventoryMenu* menu = plat::scene::createWith<CInventoryMenu>(
            [](CInventoryMenu* m) { return m->plat::scene::Menu::initWithArray({}); });
        if (menu) menu->m_pGrid = grid;
        return menu;
    }
    bool onTouchBegan(plat::scene::Touch* touch, plat::scene::Event* event) override {
        if (!CScrollMenu::onTouchBegan(touch, event)) return false;
        m_pGrid->OnDragBegan(touch);
        return true;
    }
    void onTouchMoved(plat::scene::Touch* touch, plat::scene::Event* event) override {
        CScrollMenu::onTouchMoved(touch, event);
        m_pGrid->OnDragMoved(touch);
    }
    void onTouchEnded(plat::scene::Touch* touch, plat::scene::Event* event) override {
        // The drop may rebuild the grid: keep the menu until it returns.
        retain();
        // OnDragEnded answers true for a drag that had started, even one dropped on nothing.
        // Ending the press normally would then also fire a tap on the icon it began on.
        if (m_pGrid->OnDragEnded(touch))
            CScrollMenu::onTouchCancelled(touch, event);
        else
            CScrollMenu::onTouchEnded(touch, event);
        release();
    }
    void onTouchCancelled(plat::scene::Touch* touch, plat::scene::Event* event) override {
        m_pGrid->OnDragCancelled();
        CScrollMenu::onTouchCancelled(touch, event);
    }

private:
    CInventoryControl* m_pGrid = nullptr; // the menu's parent's owner: it goes before the grid
};

} // namespace

CRTTI* CInventoryControl::CreateObject() {
    return new (std::nothrow) CInventoryControl;
}

CInventoryControl* CInventoryControl::create() {
    return plat::scene::createWith<CInventoryControl>([](CInventoryControl* grid) { return grid->init(); });
}

namespace {
std::vector<CInventoryControl*> s_vecLiveGrids;
} // namespace

// The reference is to the list itself. init and the destructor change it, so a caller that may
// create or destroy a grid while walking it needs a copy.
const std::vector<CInventoryControl*>& CInventoryControl::GetLiveGrids() {
    return s_vecLiveGrids;
}

CInventoryControl::~CInventoryControl() {
    unschedule(&CInventoryControl::OnUpdateCoolTime);
    s_vecLiveGrids.erase(std::remove(s_vecLiveGrids.begin(), s_vecLiveGrids.end(), this), s_vecLiveGrids.end());
}

bool CInventoryControl::init() {
    if (!CScrollControl::init()) return false;
    s_vecLiveGrids.push_back(this);
    SetSoundString("sound_ui_item_select.mp3");
    schedule(&CInventoryControl::OnUpdateCoolTime);
    return true;
}

void CInventoryControl::InitWithProp(CPropWndCtrl* record, CBaseControl* window) {
    CScrollControl::InitWithProp(record, window);
}

// ---- Layout

void CInventoryControl::MakeBagItem(int direction, int columns, int rows, int pages, bool bankPanels, bool filterTabs) {
    // Can be called again to lay the grid out anew: the scroll view is kept and resized, the icon
    // menu is rebuilt. Counts below 1 are raised to 1, which keeps m_nSlotsPerPage, the divisor
    // for page numbers, at 1 or more.
    columns = std::max(columns, 1), rows = std::max(rows, 1), pages = std::max(pages, 1);
    m_nSlotsPerPage = columns * rows;
    if (GetPropWnd()) {
        const CPropWndCtrl* record = GetPropWndCtrl();
        m_vOffset = Vec2(static_cast<float>(record->m_rcMargin.left), static_cast<float>(record->m_rcMargin.bottom));
    }
    plat::scene::SpriteBatchNode* frames = CFactoryControl::MakeBatchNode(Gui("ui_item_default_slot.png"));
    const Size slot =
        frames ? frames->getTexture()->getContentSize() : Size(CItemIcon::kIconSize, CItemIcon::kIconSize);
    const float w = slot.width, h = slot.height, g = kGap;
    // There is a gap before every slot and one after the last. Five columns of 80 with a gap of 4
    // make 5 * 80 + 5 * 4 + 4 = 424. Vertical pages share the gap where they meet, so the content
    // height adds the final gap only once.
    const Size view(w * columns + g * columns + g, h * rows + g * rows + g);
    const Size content = direction == kDirectionVertical ? Size(view.width, (h * rows + g * rows) * pages + g)
                                                         : Size(view.width * pages, view.height);
    m_viewSize = view;
    if (!m_pScrollView)
        CreateScroll(getPosition(), content, view, direction, Vec2(0, 0), plat::core::Color4B(0, 0, 0, 0));
    SetViewSize(view);
    SetLayerSize(content);

    // The drag copy is a child of the grid, not of the menu. Removing the menu alone would leave
    // the copy on the screen and the source icon retained.
    EndDrag();
    if (m_pIconMenu) m_pIconMenu->removeFromParentAndCleanup(true);
    m_bCoolSlotsStale = true;
    m_mapIcon.clear();
    m_mapIconNumber.clear(); // the new icons have no picture yet
    m_mapLock.clear();
    m_pBankPanel1 = m_pBankPanel2 = nullptr;
    m_pIconMenu = CInventoryMenu::create(this);
    if (!m_pIconMenu || !GetLayer()) return;
    m_pIconMenu->SetScrollView(this);
    m_pIconMenu->setPosition(Vec2(0, 0));
    m_pIconMenu->setAnchorPoint(Vec2(0, 0));
    if (frames) GetLayer()->addChild(frames);
    GetLayer()->addChild(m_pIconMenu);
    SetScrollMenu(m_pIconMenu);

    // Vertical pages stack downwards from the top of the content.
    auto place = [&](int p, int r, int c) {
        // The bottom row lands one gap above the lower edge. With 4 rows and 2 pages the content
        // is 8 * (h + g) + g high, and page 1, row 3 gets that less 8 * (h + g), which is g.
        if (direction == kDirectionVertical)
            return Vec2(c * (w + g) + g, content.height - (p * rows + r + 1) * (h + g));
        return Vec2(c * (w + g) + g + p * view.width, view.height - (r + 1) * (h + g));
    };
    if (frames)
        for (int p = 0; p < pages; ++p)
            for (int r = 0; r < rows; ++r)
                for (int c = 0; c < columns; ++c)
                    CFactoryControl::MakeBatchNodeChild(frames, place(p, r, c), Vec2(0, 0));
    int position = 0;
    for (int p = 0; p < pages; ++p)
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c, ++position) {
                MenuItemImage* icon =
                    CFactoryControl::MakeShortcut(this, "", "", "", place(p, r, c), position, Vec2(0, 0));
                if (!icon) continue;
                icon->setContentSize(Size(w, h));
                // Icons start hidden and without an item. ItemAllSetting shows them and replaces
                // the tag, here the position, with the key of the item shown.
                icon->setVisible(false);
                m_mapIcon[position] = icon;
                m_pIconMenu->addChild(icon, 0, position);
            }
    if (bankPanels) {
        m_pBankPanel1 = CFactoryControl::MakeItemImage("vip/ui_vip_bank_peanel.png", view, 0);
        m_pBankPanel2 = CFactoryControl::MakeItemImage("vip/ui_vip_bank_peanel2.png", view, 0);
        // The panels stand to the right of the slots: for a view 400 wide at x = 415 and x = 830.
        // A panel that could not be made leaves its place to the next one.
        float x = view.width + 15;
        for (Node* panel : {m_pBankPanel1, m_pBankPanel2}) {
            if (!panel) continue;
            panel->setPosition(Vec2(x, 0));
            panel->setAnchorPoint(Vec2(0, 0));
            m_pIconMenu->addChild(panel);
            x += view.width + 15;
        }
    }
    ScrollPageEnable(true, true);
    if (filterTabs) MakeInvenFilter();
}

void CInventoryControl::MakeInvenFilter() {
    Sprite* all = CFactoryControl::MakeSprite(Gui("inventory/tab_inventory_all.png"), Vec2(0, 0), Vec2(0, 0));
    const Size tab = all ? Size(all->getContentSize().width / 6, all->getContentSize().height) : Size(0, 0);
    // The members leave their head's group as they go: they go before the head.
    for (auto old = m_vecTabs.rbegin(); old != m_vecTabs.rend(); ++old) (*old)->removeFromParentAndCleanup(true);
    m_vecTabs.clear();
    m_pTabGroup = nullptr;
    const struct {
        int id;
        const char* image;
    } tabs[] = {{kTabAll, "inventory/tab_inventory_all.png"},
                {kTabEquipment, "inventory/tab_inventory_equipment.png"},
                {kTabJewelry, "inventory/tab_inventory_jewelry.png"},
                {kTabPotion, "inventory/tab_inventory_potion.png"},
                {kTabEtc, "inventory/tab_inventory_etc.png"}};
    const float y = m_viewSize.height + 2 * m_vOffset.y;
    CTabControl* head = nullptr;
    for (int i = 0; i < 5; ++i) {
        CTabControl* control = CFactoryControl::MakeTabControl(
            this, head, LocalText(""), tabs[i].image, Vec2(tab.width * i, y), tabs[i].id, tab, nullptr, Vec2(0, 0), 1);
        if (!control) continue;
        if (!head) head = control;
        control->SetTouchEffectBegin(3, "_particle/c_bag_click.psb");
        addChild(control, 9999999);
        m_vecTabs.push_back(control);
    }
    if (!head) return;
    head->CheckBtnState(kTabAll);
    // With m_nFilter already at kTabAll, SetFilter would return early and neither clear its lists
    // nor redraw.
    m_nFilter = -1; // the tabs start on "all" whatever was in force
    SetFilter(kTabAll);
    m_pTabGroup = head;
}

// ---- The list

void CInventoryControl::SetBag(CBag* bag) {
    // The bag is remembered so that UpdateStatus can read its slots again. Null unbinds it and
    // empties the list. No icon is touched here, so a redraw has to follow.
    m_pBag = bag;
    m_bCoolSlotsStale = true;
    if (!bag) {
        m_mapBag.clear();
        return;
    }
    const int size = bag->GetPackSize();
    // A list that holds the keys 0 ... size - 1 already (a bag bound again, as every item message does)
    // takes the slots' items in place, without rebuilding the map.
    if (size > 0 && static_cast<int>(m_mapBag.size()) == size && m_mapBag.begin()->first == 0 &&
        m_mapBag.rbegin()->first == size - 1) {
        // Distinct keys that start at 0, end at size - 1 and number size leave no gap: for size 3
        // they can only be 0, 1 and 2.
        for (auto& [slot, item] : m_mapBag) item = bag->GetItemAt(slot);
        return;
    }
    m_mapBag.clear();
    for (int slot = 0; slot < size; ++slot) m_mapBag.emplace_hint(m_mapBag.end(), slot, bag->GetItemAt(slot));
}

void CInventoryControl::PushItemAt(CItem* item, int key) {
    m_bCoolSlotsStale = true;
    m_mapBag.emplace(key, item);
}

void CInventoryControl::PopItemAt(int key, bool refresh) {
    m_bCoolSlotsStale = true;
    // In a list without a bound bag, the null makes the redraw pass over the item while its key is
    // still there; the key itself goes afterwards.
    if (refresh) {
        if (auto at = m_mapBag.find(key); at != m_mapBag.end()) at->second = nullptr;
        UpdateStatus();
    }
    m_mapBag.erase(key);
}

// deleteItems makes the grid destroy the items, so it fits only lists whose items nobody else
// frees; otherwise just the pointers are dropped. After forgetIcons no icon can be found until
// MakeBagItem has built them again.
void CInventoryControl::ClearInventory(bool deleteItems, bool forgetIcons) {
    EndDrag();
    m_bCoolSlotsStale = true;
    // The icons kept still show the pictures they were given: their record stays, so that a redraw
    // makes a picture only where a slot's icon number changes.
    if (forgetIcons) {
        m_mapIcon.clear();
        m_mapIconNumber.clear();
    }
    if (deleteItems)
        for (auto& [key, item] : m_mapBag) delete item;
    m_mapBag.clear();
    for (auto& [position, lock] : m_mapLock) lock->removeFromParentAndCleanup(true);
    m_mapLock.clear();
    // The selection would point at the items just deleted, so it goes with them. Items that were
    // not deleted stay selected until a redraw finds the selected one missing from the list.
    if (m_pSelected && deleteItems) m_pSelected = nullptr;
    if (deleteItems) m_mapSelect.clear();
}

// Walks the old entries and the new items side by side and reuses what it can. With keys 0 to 3
// and two new items, 0 and 1 are overwritten and 2 and 3 erased; with keys 0 and 2 and three
// items, 1 is inserted between them. Nothing is redrawn and no item is deleted.
void CInventoryControl::SetPackedItems(const std::vector<CItem*>& items) {
    EndDrag();
    m_bCoolSlotsStale = true;
    for (auto& [position, lock] : m_mapLock) lock->removeFromParentAndCleanup(true);
    m_mapLock.clear();
    auto at = m_mapBag.begin();
    int key = 0;
    for (CItem* item : items) {
        while (at != m_mapBag.end() && at->first < key) at = m_mapBag.erase(at);
        if (at != m_mapBag.end() && at->first == key)
            (at++)->second = item;
        else
            at = std::next(m_mapBag.emplace_hint(at, key, item));
        ++key;
    }
    m_mapBag.erase(at, m_mapBag.end());
}

CItem* CInventoryControl::GetItem(int key) const {
    auto at = m_mapBag.find(key);
    return at == m_mapBag.end() ? nullptr : at->second;
}

CItem* CInventoryControl::GetItemId(unsigned id) const {
    for (const auto& [key, item] : m_mapBag)
        if (item && item->GetId() == id) return item;
    return nullptr;
}

MenuItemImage* CInventoryControl::GetItemIcon(int position) const {
    auto at = m_mapIcon.find(position);
    return at == m_mapIcon.end() ? nullptr : at->second;
}

Node* CInventoryControl::GetLockButton(int position) const {
    auto at = m_mapLock.find(position);
    return at == m_mapLock.end() ? nullptr : at->second;
}

// The position counts the items let through, the key is the entry's place in the list: if the
// filter passes only keys 2 and 5, they are visited as positions 0 and 1. A visitor returns false
// to stop the walk. Visitors use the item unchecked, so IsFilter has to refuse null entries.
template <class F> void CInventoryControl::ForEachShown(F&& visit) const {
    // The keys 0 ... icons - 1 in order, walked in the map itself rather than looked up one by one.
    const int icons = GetIconCount();
    int position = 0;
    for (auto at = m_mapBag.lower_bound(0); at != m_mapBag.end() && at->first < icons && position < icons; ++at) {
        if (!IsFilter(at->second)) continue;
        if (!visit(position, at->first, at->second)) return;
        ++position;
    }
}

// The answer is -1 for null, for an item not in the list and for one the filter hides.
int CInventoryControl::PositionOf(const CItem* item) const {
    int found = -1;
    if (!item) return found;
    ForEachShown([&](int position, int, CItem* shown) {
        if (shown != item) return true;
        found = position;
        return false;
    });
    return found;
}

int CInventoryControl::PositionOfKey(int key) const {
    int found = -1;
    ForEachShown([&](int position, int shownKey, CItem*) {
        if (shownKey != key) return true;
        found = position;
        return false;
    });
    return found;
}

// ---- Refresh

void CInventoryControl::UpdateStatus() {
    // The order matters: the bag's items are taken first, then the selection is renewed from the
    // last tag, and ItemAllSetting comes last because it cancels a selection that is not in the
    // list.
    if (!CUser2D::GetActiveUser()) return;
    if (m_pBag) SetBag(m_pBag);
    UpdateSelectedIcon();
    ItemAllSetting(nullptr);
}

void CInventoryControl::RefreshBoundBag(const std::vector<unsigned>* newIds) {
    // A grid without a bound bag is skipped, since there is nothing to read its list from again.
    // The items whose ids are in newIds are drawn with the fresh flag; null flags none.
    if (!m_pBag || !CUser2D::GetActiveUser()) return;
    SetBag(m_pBag);
    UpdateSelectedIcon();
    ItemAllSetting(newIds);
}

void CInventoryControl::ItemAllSetting(const std::vector<unsigned>* newIds) {
    m_bCoolSlotsStale = true;                // items may have changed in place
    const CItemIcon::CWornPowers wornPowers; // every slot compares with the same worn items
    // The shown items take the positions 0 ... shown - 1 in order: their icons are walked alongside,
    // and the icons after them hidden.
    int shown = 0;
    auto iconAt = m_mapIcon.begin();
    auto numberAt = m_mapIconNumber.begin(); // the saved icon numbers, walked alongside too
    ForEachShown([&](int position, int key, CItem* item) {
        shown = position + 1;
        while (iconAt != m_mapIcon.end() && iconAt->first < position) (iconAt++)->second->setVisible(false);
        if (iconAt == m_mapIcon.end() || iconAt->first != position) return true;
        MenuItemImage* icon = (iconAt++)->second;
        icon->setVisible(true);
        // The tag holds the key, not the position. Taps and drags find the item through
        // GetItem(tag), which stays right when a filter shifts the positions: an item with key 5
        // that is shown first sits on icon 0 with tag 5.
        icon->setTag(key);
        const bool fresh = newIds && std::find(newIds->begin(), newIds->end(), item->GetId()) != newIds->end();
        const PropItem* prop = item->GetProp(); // a shown item has its record
        while (numberAt != m_mapIconNumber.end() && numberAt->first < position) ++numberAt;
        const bool added = numberAt == m_mapIconNumber.end() || numberAt->first != position;
        const auto saved = added ? m_mapIconNumber.emplace_hint(numberAt, position, ItemIconNumber()) : numberAt;
        // A saved number of 120 against 121 in the record makes the picture again, 120 against 120
        // keeps it. A position without an entry has no known picture, so it is made as well.
        const bool remake = added || !prop || saved->second.m_nIconNumber != prop->GetIconNumber();
        CFactoryControl::UpdateShortcut(icon, item, true, true, 1.0f, remake, true, false, false, false, fresh);
        if (prop) {
            SaveIconNumber(saved->second, item, prop);
            // The iterator steps past the entry just written, or takes the one after an erased
            // entry, so that it stays valid for the next position.
            numberAt = std::next(saved);
        } else {
            numberAt = m_mapIconNumber.erase(saved);
        }
        return true;
    });
    for (; iconAt != m_mapIcon.end(); ++iconAt) iconAt->second->setVisible(false);
    // The selection is compared by address and must not be dereferenced here: it may point at an
    // item the list no longer holds.
    const bool found = std::any_of(m_mapBag.begin(), m_mapBag.end(), [this](const std::pair<const int, CItem*>& entry) {
        return entry.second == m_pSelected;
    });
    if (!found) SelectItemAllCancel(); // what selecting no item does
    UpdateLockItems();
}

void CInventoryControl::UpdateIcon(int position) {
    MenuItemImage* icon = GetItemIcon(position);
    CItem* item = GetItem(position);
    if (!icon) return;
    CFactoryControl::UpdateShortcut(icon, item, true, true, 1.0f, true, true, false, false, false, false);
    SaveItemMap(position, item);
}

// Without an item or a record the entry is dropped, so the next ItemAllSetting treats the position
// as new and makes its picture again.
void CInventoryControl::SaveItemMap(int position, CItem* item) {
    const PropItem* prop = item ? item->GetProp() : nullptr;
    if (!prop) {
        m_mapIconNumber.erase(position);
        return;
    }
    SaveIconNumber(m_mapIconNumber[position], item, prop);
}

void CInventoryControl::SaveIconNumber(ItemIconNumber& entry, CItem* item, const PropItem* prop) {
    entry.m_nIconNumber = prop->GetIconNumber();
    // At most five sockets are kept: a pack size of 7 saves 5, one of 2 saves 2. A negative size
    // becomes an empty list and the loop does not run.
    const int n = std::min(kSocketsSaved, item->GetPackSize());
    entry.m_vecSocket.resize(static_cast<size_t>(std::max(n, 0)));
    for (int i = 0; i < n; ++i) entry.m_vecSocket[static_cast<size_t>(i)] = SocketImage(item, i);
}

// True means that the picture has to be made again. Without a saved entry, an item or a record
// there is nothing to compare, and the answer is true too.
bool CInventoryControl::IsUpdateIcon(int position, CItem* item) const {
    auto at = m_mapIconNumber.find(position);
    const PropItem* prop = item ? item->GetProp() : nullptr;
    return at == m_mapIconNumber.end() || !prop || at->second.m_nIconNumber != prop->GetIconNumber();
}

bool CInventoryControl::IsUpdateIconSocket(int position, CItem* item) const {
    auto at = m_mapIconNumber.find(position);
    if (at == m_mapIconNumber.end() || !item || !item->GetProp()) return true;
    const std::vector<int>& saved = at->second.m_vecSocket;
    if (static_cast<int>(saved.size()) != std::min(kSocketsSaved, item->GetPackSize())) return true;
    for (size_t i = 0; i < saved.size(); ++i)
        if (saved[i] != SocketImage(item, static_cast<int>(i))) return true;
    return false;
}

void CInventoryControl::UpdateLockItems() {
    if (!m_pBag || (m_nBagId != CContainer::kInventory && m_nBagId != CContainer::kBank) || !m_pIconMenu) return;
    // Locks stand from the open count up to the bag's size, as far as there are icons. With 100 of
    // 150 slots open and enough icons they cover positions 100 to 149; once 110 are open, those at
    // 100 to 109 are removed and the rest stay.
    const int open = m_pBag->GetPackCount();
    for (auto at = m_mapLock.begin(); at != m_mapLock.end();) {
        if (at->first < open) {
            at->second->removeFromParentAndCleanup(true);
            at = m_mapLock.erase(at);
        } else {
            ++at;
        }
    }
    const int icons = GetIconCount();
    for (int position = std::max(open, 0); position < m_pBag->GetPackSize() && position < icons; ++position) {
        if (Node* lock = GetLockButton(position)) {
            lock->setVisible(true);
            continue;
        }
        MenuItemImage* icon = GetItemIcon(position);
        MenuItemImage* lock = CFactoryControl::MakeButton3Image(this, Gui("ui_item_bag_lockslot_00.png"),
                                                                icon ? icon->getPosition() : Vec2(0, 0),
                                                                kLockTag + position, 3, Vec2(0, 0));
        if (!lock) continue;
        lock->setScale(1.0f);
        m_pIconMenu->addChild(lock, 1, kLockTag + position);
        m_mapLock[position] = lock;
    }
}

void CInventoryControl::OnUpdateCoolTime(float) {
    // Nothing cools before the first cool time is set: the pass makes no cool times of its own.
    CCoolTime* cool = CCoolTime::PeekInstance();
    if (!cool || m_mapIcon.empty()) return;
    // Few groups cool at once: they are gathered first, and only their slots are looked at.
    cool->GetCoolingGroups(m_vecCoolingGroups);
    if (m_vecCoolingGroups.empty()) return;
    // The sorted slots are kept between calls and gathered again only after the flag was raised.
    // Whatever changes the items, the filter or the icons has to raise it, or the cooling effect
    // is drawn on the wrong icon.
    if (m_bCoolSlotsStale) {
        m_vecCoolSlots.clear();
        ForEachShown([&](int position, int, CItem* item) {
            if (const PropItem* prop = item->GetProp()) m_vecCoolSlots.push_back({prop->itemKind2, position, prop});
            return true;
        });
        std::sort(m_vecCoolSlots.begin(), m_vecCoolSlots.end(), [](const CoolSlot& a, const CoolSlot& b) {
            return a.group != b.group ? a.group < b.group : a.position < b.position;
        });
        m_bCoolSlotsStale = false;
    }
    for (const int group : m_vecCoolingGroups) {
        // The sort by group lets the search jump to the group's first slot and stop at the next
        // group: with slots of groups 3, 3 and 7, group 3 visits two slots and ends at the 7.
        auto slot = std::lower_bound(m_vecCoolSlots.begin(), m_vecCoolSlots.end(), group,
                                     [](const CoolSlot& s, int g) { return s.group < g; });
        for (; slot != m_vecCoolSlots.end() && slot->group == group; ++slot) {
            MenuItemImage* icon = GetItemIcon(slot->position);
            auto* image = icon ? dynamic_cast<Sprite*>(icon->getNormalImage()) : nullptr;
            if (image && icon->isVisible()) cool->ItemCoolTimeUpdate(icon, image, slot->prop, true, 1.0f, false);
        }
    }
}

// ---- Filters

void CInventoryControl::SetFilter(int tabId) {
    // Choosing the tab already in force changes nothing, so marks and selection survive it.
    if (tabId == m_nFilter) return;
    m_nFilter = tabId;
    m_bCoolSlotsStale = true;
    m_vecInclude.clear();
    m_vecIndex.clear();
    m_vecExclude.clear();
    switch (tabId) {
    case kTabEquipment: m_vecInclude = {8, 9, 39, 54, 68}; break;
    case kTabJewelry: m_vecInclude = {38}; break;
    case kTabPotion: m_vecInclude = {15, 55, 62, 63, 60, 56, 17}; break;
    // Holds the kinds of the equipment, jewelry and potion lists, and 7 besides. A kind added to
    // one of those lists has to be added here too, or it would show under both tabs. Kind 19 is
    // not excluded, so it shows here as well as under kTabEnhance.
    case kTabEtc: m_vecExclude = {7, 8, 9, 39, 68, 54, 38, 15, 55, 62, 63, 60, 56, 17}; break;
    case kTabEnhance: m_vecInclude = {19}; break;
    case kTabUnlocked: m_vecInclude = {8, 9, 39, 68}; break;
    default: break;
    }
    SelectItemAllCancel();
    ItemAllSetting(nullptr);
}

bool CInventoryControl::IsFilterKind(CItem* item) const {
    const PropItem* prop = item ? item->GetProp() : nullptr;
    if (!prop) return false;
    // Exclusion is tested first, and an empty include list lets everything else through: under
    // kTabEtc kind 19 passes and kind 38 fails. kTabUnlocked also asks that the item is not
    // locked.
    if (Has(m_vecExclude, prop->itemKind)) return false;
    if (m_vecInclude.empty()) return true;
    if (!Has(m_vecInclude, prop->itemKind)) return false;
    return m_nFilter != kTabUnlocked || !item->IsLock(false);
}

bool CInventoryControl::IsFilterIndex(CItem* item) const {
    if (!item || !item->GetProp()) return false;
    return m_vecIndex.empty() || Has(m_vecIndex, item->GetIndex());
}

void CInventoryControl::FindItemChangeTab(CItem* item) {
    if (!item || !item->IsWeaponAndArmorAndAccAndAssistant() || !m_pTabGroup) return;
    m_pTabGroup->CheckBtnState(kTabEquipment);
    SetFilter(kTabEquipment);
    // The position can be looked up only after the filter is set, because it counts shown items.
    // With 20 slots to a page, position 23 is on page 23 / 20 = 1, counted from 0.
    const int position = PositionOf(item);
    if (position >= 0 && m_nSlotsPerPage > 0) SetPage(position / m_nSlotsPerPage);
}

int CInventoryControl::FindItemPage(unsigned id) const {
    // Page 0 is also the answer for an id that is not shown, so callers cannot tell that case from
    // the first page.
    int page = 0;
    ForEachShown([&](int position, int, CItem* item) {
        if (item->GetId() != id) return true;
        page = m_nSlotsPerPage > 0 ? position / m_nSlotsPerPage : 0;
        return false;
    });
    return page;
}

// ---- Selection

void CInventoryControl::SetMark(Node* icon, bool on) {
    // The check sprite under the icon is itself the record of the mark. m_nMarks changes only when
    // that child is added or removed, so repeated calls do not distort the count.
    if (!icon) return;
    if (!on) {
        if (icon->getChildByTag(kCheckTag)) {
            icon->removeChildByTag(kCheckTag, true);
            if (m_nMarks > 0) --m_nMarks;
        }
        return;
    }
    if (icon->getChildByTag(kCheckTag)) return;
    if (Sprite* mark =
            CFactoryControl::MakeSprite(Gui("ui_enhance_00_select_item_check_icon.png"), Vec2(0, 0), Vec2(0, 0))) {
        mark->setScale(1.0f);
        icon->addChild(mark, 1000, kCheckTag);
        ++m_nMarks;
    }
}

bool CInventoryControl::IsMarked(int position) const {
    const MenuItemImage* icon = GetItemIcon(position);
    return icon && icon->getChildByTag(kCheckTag);
}

// Brings the mark to the wanted state and keeps m_mapSelect in step, by key rather than by
// position. Without an icon neither changes, and the answer is false.
bool CInventoryControl::ToggleMark(int position, int key, CItem* item, bool wanted) {
    MenuItemImage* icon = GetItemIcon(position);
    if (!icon) return false;
    SetMark(icon, wanted);
    if (wanted)
        m_mapSelect[key] = item;
    else
        m_mapSelect.erase(key);
    return true;
}

void CInventoryControl::SetSelectedItem(CItem* item) {
    SelectItemAllCancel();
    int key = -1;
    const int position = [&] {
        int found = -1;
        ForEachShown([&](int p, int k, CItem* shown) {
            if (!item || shown != item) return true;
            found = p, key = k;
            return false;
        });
        return found;
    }();
    if (position < 0 || !GetItemIcon(position)) return;
    ToggleMark(position, key, item, true);
    m_pSelected = item;
}

void CInventoryControl::SetSelectedItemMulti(CItem* item) {
    m_pSelected = nullptr;
    SetSelectedSpritePosMulti(item);
}

// When the item is not shown, position and key are left as they came, so callers set both to -1
// first.
void CInventoryControl::FindShown(const CItem* item, int& position, int& key) const {
    ForEachShown([&](int p, int k, CItem* shown) {
        if (!item || shown != item) return true;
        position = p, key = k;
        return false;
    });
}

int CInventoryControl::SetSelectedSpritePosMulti(CItem* item) {
    int position = -1, key = -1;
    FindShown(item, position, key);
    if (position < 0 || !GetItemIcon(position)) return 0;
    const bool marked = IsMarked(position);
    ToggleMark(position, key, item, !marked);
    return marked ? 0 : 1;
}

int CInventoryControl::SetSelectedSpritePosMulti(int tag) {
    const int position = PositionOfKey(tag);
    if (position < 0 || !GetItemIcon(position)) return 0;
    const bool marked = IsMarked(position);
    ToggleMark(position, tag, GetItem(tag), !marked);
    return marked ? 0 : 1;
}

// Sets the state instead of flipping it. The answer 1 means that the item is shown and has an
// icon, even when its mark was already as wanted.
int CInventoryControl::SetSelectedSpritePosMultiEx(CItem* item, bool remove) {
    int position = -1, key = -1;
    FindShown(item, position, key);
    if (position < 0 || !GetItemIcon(position)) return 0;
    const bool marked = IsMarked(position);
    if (!remove && !marked) ToggleMark(position, key, item, true);
    if (remove && marked) ToggleMark(position, key, item, false);
    return 1;
}

void CInventoryControl::SelectItemAll() {
    SelectItemAllCancel();
    for (const auto& [key, item] : m_mapBag)
        if (item && GetItemIcon(key)) ToggleMark(key, key, item, true);
}

void CInventoryControl::SelectItemCount(int count, int, int) {
    SelectItemAllCancel();
    int marked = 0;
    for (const auto& [key, item] : m_mapBag) {
        if (marked >= count) break;
        if (!item || !GetItemIcon(key)) continue;
        SetMark(GetItemIcon(key), true);
        ++marked;
    }
}

void CInventoryControl::SelectItemAllCancel() {
    // Marks go only through SetMark, which counts them; an icon rebuilt with its mark leaves the count
    // high, so the walk is skipped only when no mark can be shown.
    if (m_nMarks > 0)
        ForEachShown([&](int position, int, CItem*) {
            SetMark(GetItemIcon(position), false);
            return true;
        });
    m_mapSelect.clear();
    m_pSelected = nullptr;
}

// Items are appended in key order, and what out already holds stays. Kept items that the current
// tab hides are included.
void CInventoryControl::GetSelectItemVector(std::vector<CItem*>* out) const {
    if (!out) return;
    for (const auto& [key, item] : m_mapSelect) out->push_back(item);
}

// Flips each item's mark, so the items have to be unmarked at the call. An item the filter hides
// gets no mark.
void CInventoryControl::SelectItemSave(const std::map<int, CItem*>& saved) {
    for (const auto& [key, item] : saved) SetSelectedSpritePosMulti(item);
}

void CInventoryControl::UpdateSelectedIcon() {
    // Tags from kInventoryPositionBase upwards name an inventory slot: the base plus 12 is slot
    // 12. An empty slot leaves the selection as it was.
    if (m_nLastTag < kInventoryPositionBase) return;
    CUser2D* player = CUser2D::GetActiveUser();
    if (!player) return;
    if (CItem* item = player->GetContainer()->GetInventory()->GetItemAt(m_nLastTag - kInventoryPositionBase))
        m_pSelected = item;
}

// ---- Touches, pages and tabs

void CInventoryControl::OnButtonClick(plat::core::Ref* sender, int tag) {
    if (!sender) return;
    CItem* touched = GetItem(tag);
    // The senders are told apart by what they are, not by their tag alone: a list of more than a
    // thousand entries has icon tags in the tabs' and lock buttons' ranges.
    auto* node = dynamic_cast<Node*>(sender);
    bool isTab = false;
    // The sender may be a node inside a tab, so its parents are searched up to the grid.
    for (Node* above = node; above && above != this && !isTab; above = above->getParent())
        isTab = std::find(m_vecTabs.begin(), m_vecTabs.end(), above) != m_vecTabs.end();
    const bool isLock = !isTab && std::any_of(m_mapLock.begin(), m_mapLock.end(),
                                              [node](const auto& entry) { return entry.second == node; });
    // While a guide step asks for a certain item, taps on other items end here. Tabs and locks get
    // through even if their tag happens to be the key of such an item.
    if (!isTab && !isLock && touched && !IsGuideTouchable(touched)) return;
    if (isTab) {
        // Copied before SetFilter, which clears m_mapSelect. Items the new tab hides stay in the
        // map without a mark and get it back under a tab that shows them.
        const std::map<int, CItem*> kept = m_bKeepSelection ? m_mapSelect : std::map<int, CItem*>{};
        SetFilter(tag);
        m_mapSelect = kept;
        SelectItemSave(m_mapSelect);
        SetPage(0);
    } else {
        m_nLastTag = tag;
        SoundPlay();
    }
    if (auto* window = dynamic_cast<CFrameLayer*>(getParent())) {
        window->NextGuideControl(nullptr, false);
        window->OnShortcutClick(sender, tag, m_nBagId);
    }
    if (isLock && tag >= kLockTag && tag <= kLockTagLast) LockSlotOpenPopUp(tag);
}

void CInventoryControl::LockSlotOpenPopUp(int tag) {
    if (m_nBagId == CContainer::kBank)
        LockSlotOpenPopUpForBank(tag);
    else
        OnInventorySlotOpen();
}

IMPLEMENT_REGISTERED_SLOT(CInventoryControl::SlotOpener, s_slotOpener, CInventoryControl::SetSlotOpener)

namespace {

void OpenSlotPopup(int bag) {
    if (s_slotOpener)
        s_slotOpener(bag);
    else
        CLogText::LogMobile(plat::core::kInfo, "bag %d: no slot-opening popup to open", bag);
}
} // namespace

void CInventoryControl::LockSlotOpenPopUpForBank(int) {
    OpenSlotPopup(CContainer::kBank);
}

void CInventoryControl::OnInventorySlotOpen() {
    CUser2D* player = CUser2D::GetActiveUser();
    // The test is strict: 143 open slots still lead to the popup, 144 bring the alert. Without an
    // active user the check is skipped.
    if (player && player->GetContainer()->GetInventory()->GetPackCount() > kMaxOpenInventory) {
        CWndAlert::OpenWindow(LocalText("최대 확장 상태라 더 확장할 수 없습니다"), 1, nullptr);
        return;
    }
    OpenSlotPopup(CContainer::kInventory);
}

void CInventoryControl::RemoveItem(int position) {
    if (!IsInvenSlotItem(position)) return;
    CUser2D* player = CUser2D::GetActiveUser();
    if (!player) return;
    // Only the request goes out here; the item stays in the list until the list itself is changed.
    if (CItem* item = player->GetContainer()->GetInventory()->GetItemAt(position - kInventoryPositionBase))
        CNetMsgItem::GetInstance()->SendRemoveItem(item);
}

void CInventoryControl::SetPage(int page) {
    if (m_pScrollPage) m_pScrollPage->SetPage(page, false);
}

void CInventoryControl::SetPageVisible(bool visible) {
    if (m_pScrollPage) m_pScrollPage->SetPageVisible(visible);
}

void CInventoryControl::SetSlotBarVisible(bool visible) {
    if (m_pScrollPage) m_pScrollPage->SetBackSpriteVisible(visible);
}

void CInventoryControl::SetTabEnable(int tag, bool enable) {
    if (m_pTabGroup) m_pTabGroup->SetBtnEnable(tag, enable);
}

void CInventoryControl::EnabledTabs(bool enable) {
    for (CTabControl* tab : m_vecTabs) SetTabEnable(tab->getTag(), enable);
}

void CInventoryControl::SetTabVisible(bool visible) {
    for (CTabControl* tab : m_vecTabs) tab->setVisible(visible);
}

void CInventoryControl::SetBlockTabs(bool block) {
    // The old blocker goes first, so repeated calls leave one at most. The new one starts at the
    // first tab and spans them all: five tabs 60 wide give a width of 300.
    if (getChildByTag(kBlockerTag)) removeChildByTag(kBlockerTag, true);
    if (!block || m_vecTabs.empty()) return;
    const Size tab = m_vecTabs.front()->getContentSize();
    if (CMenuEx* blocker = CFactoryControl::MakeBlockTouchLayer(
            Size(tab.width * static_cast<float>(m_vecTabs.size()), tab.height), nullptr, kBlockerTag)) {
        blocker->setPosition(m_vecTabs.front()->getPosition());
        addChild(blocker, 0, kBlockerTag);
    }
}

void CInventoryControl::SetVisibleVipBack(bool visible) {
    if (m_pBankPanel1) m_pBankPanel1->setVisible(visible);
}

void CInventoryControl::SetVisibleVipBack2(bool visible) {
    if (m_pBankPanel2) m_pBankPanel2->setVisible(visible);
}

void CInventoryControl::setTouchPriority(int priority) {
    if (m_pIconMenu) m_pIconMenu->setTouchPriority(priority);
}

// ---- Icons

void CInventoryControl::SetItemVisible(int position, bool) {
    if (MenuItemImage* icon = GetItemIcon(position)) icon->setVisible(false);
}

void CInventoryControl::SetBorderBlockVisible(bool visible) {
    for (const auto& [key, item] : m_mapBag) {
        MenuItemImage* icon = item ? GetItemIcon(key) : nullptr;
        if (!icon) continue;
        for (int tag : {static_cast<int>(CItemIcon::kTagUnusable), static_cast<int>(CItemIcon::kTagRequiredLevel)})
            if (Node* child = icon->getChildByTag(tag)) child->setVisible(visible);
    }
}

void CInventoryControl::EnhanceStoneOn(int position) {
    CItemControl::EnhanceStoneOn(GetItemIcon(position));
}

void CInventoryControl::EnhanceStoneOff(int position) {
    CItemControl::EnhanceStoneOff(GetItemIcon(position));
}

bool CInventoryControl::IsGuideTouchable(const CItem* item) {
    const CGuideContent* step = GetGuideService().FrontContent();
    // Without an item, a step or a target nothing is restricted. Type 3 compares the item's index
    // and type 4 its kind, both with the first target id only; other types let every item through.
    if (!item || !step || step->m_vecTargetId.empty()) return true;
    const PropItem* prop = item->GetProp();
    if (step->m_nTargetType == 3) return item->GetIndex() == step->m_vecTargetId[0];
    if (step->m_nTargetType == 4) return prop && prop->itemKind == step->m_vecTargetId[0];
    return true;
}

Node* CInventoryControl::FindGuideBoxParent(const CGuideContent* step) const {
    // Makes the same two comparisons as IsGuideTouchable, but a step of another type gives null
    // here, as it has no item to point at. The first match in shown order wins, and an item the
    // filter hides is not found.
    if (!step || step->m_vecTargetId.empty() || (step->m_nTargetType != 3 && step->m_nTargetType != 4)) return nullptr;
    Node* found = nullptr;
    ForEachShown([&](int position, int, CItem* item) {
        const PropItem* prop = item->GetProp();
        const bool match = step->m_nTargetType == 3 ? item->GetIndex() == step->m_vecTargetId[0]
                                                    : prop && prop->itemKind == step->m_vecTargetId[0];
        if (!match) return true;
        found = GetItemIcon(position);
        return false;
    });
    return found;
}

// ---- Dragging an item

void CInventoryControl::SetItemDrag(bool on) {
    m_bItemDrag = on;
    if (!on) EndDrag();
}

int CInventoryControl::PositionAt(const Vec2& world) const {
    // A point outside the menu's rectangle hits nothing, whatever icon lies there. Hidden icons do
    // count, because empty slots are places to drop on. An icon 80 wide takes x from 0 to just
    // under 80, and a point in the gap between icons gives -1.
    if (!m_pIconMenu || !m_pIconMenu->GetDeviceRect().containsPoint(world)) return -1;
    for (const auto& [position, icon] : m_mapIcon) {
        const Vec2 local = icon->convertToNodeSpace(world);
        const Size size = icon->getContentSize();
        if (local.x >= 0 && local.y >= 0 && local.x < size.width && local.y < size.height) return position;
    }
    return -1;
}

void CInventoryControl::OnDragBegan(plat::scene::Touch* touch) {
    EndDrag();
    m_nDragKey = -1;
    // Only a bound inventory or bank moves its items within itself.
    if (!touch || !m_bItemDrag || !m_pBag || (m_nBagId != CContainer::kInventory && m_nBagId != CContainer::kBank))
        return;
    if (GetGuideService().FrontContent()) return;
    const int position = PositionAt(touch->getLocation());
    MenuItemImage* icon = position < 0 ? nullptr : GetItemIcon(position);
    CItem* item = icon && icon->isVisible() ? GetItem(icon->getTag()) : nullptr;
    if (!item) return;
    // Nothing moves yet, so the press can still end as a tap. The id is remembered rather than the
    // item pointer, because the list may be rebuilt while the finger is down.
    m_nDragKey = icon->getTag();
    m_nDragItemId = item->GetId();
    m_vDragBegin = touch->getLocation();
}

void CInventoryControl::OnDragMoved(plat::scene::Touch* touch) {
    if (m_nDragKey < 0 || !touch) return;
    const Vec2 at = touch->getLocation();
    if (!m_bDragging) {
        const Vec2 moved = at - m_vDragBegin;
        // Each axis is tested by itself, and exactly the threshold is not yet a drag: if
        // kDragStart were 10, a move of (10, 10) would wait and one of (11, 0) would start.
        if (std::fabs(moved.x) <= kDragStart && std::fabs(moved.y) <= kDragStart) return;
        CItem* item = GetItemId(m_nDragItemId);
        const int position = PositionOfKey(m_nDragKey);
        m_pDragSource = position < 0 ? nullptr : GetItemIcon(position);
        if (!item || !m_pDragSource) {
            // m_pDragSource is not retained yet, so it has to be null again before leaving:
            // EndDrag releases whatever it finds there.
            m_nDragKey = -1;
            m_pDragSource = nullptr;
            return;
        }
        // The copy is an icon of its own, outside any menu, so that it takes no touch.
        MenuItemImage* copy = MenuItemImage::create();
        if (!copy) {
            m_nDragKey = -1;
            m_pDragSource = nullptr;
            return;
        }
        CItemIcon::MakeIcon(copy, item, 1.0f, false);
        CItemIcon::ItemNumLabel(copy, item);
        CItemIcon::GetBorderSprite(copy, item, false);
        copy->setAnchorPoint(Vec2(0.5f, 0.5f));
        addChild(copy, kDragIconZOrder, kDragIconTag);
        m_pDragIcon = copy;
        // The retain keeps the source icon alive if the menu is rebuilt during the drag; EndDrag
        // restores its opacity and releases it.
        m_pDragSource->retain();
        m_pDragSource->setOpacity(kDimmedOpacity);
        m_bDragging = true;
    }
    m_pDragIcon->setPosition(convertToNodeSpace(at));
}

bool CInventoryControl::OnDragEnded(plat::scene::Touch* touch) {
    if (!m_bDragging) {
        m_nDragKey = -1;
        return false;
    }
    // EndDrag resets the key, so it is copied first. The item is then looked up again by id, as it
    // may have left the list during the drag.
    const int key = m_nDragKey;
    const unsigned id = m_nDragItemId;
    const int target = touch ? PositionAt(touch->getLocation()) : -1;
    EndDrag();
    CItem* item = GetItemId(id);
    MenuItemImage* icon = target < 0 ? nullptr : GetItemIcon(target);
    if (!item || !icon || !m_pBag) return true;
    // While slot is -1 nothing is sent. An item with key 4 dropped on the icon with tag 9 gives
    // slot 9; on its own icon, or on a hidden one at or past the open count, it stays -1 and the
    // drag just ends.
    int slot = -1;
    if (icon->isVisible()) {
        // Another item's slot; its own slot puts it back.
        if (icon->getTag() != key && GetItem(icon->getTag())) slot = icon->getTag();
    } else if (target < m_pBag->GetPackCount()) {
        slot = kFirstFreeSlot; // an empty open slot
    }
    if (slot < 0 || slot > kFirstFreeSlot) return true;
    CNetMsgItem::GetInstance()->SendMoveItem(item, -1, m_nBagId, m_nBagId, slot);
    return true;
}

void CInventoryControl::OnDragCancelled() {
    EndDrag();
}

void CInventoryControl::EndDrag() {
    // Does nothing when no drag is running, so the methods that rebuild or clear the grid call it
    // without a check. The opacity is restored before the release, which may drop the last
    // reference to the icon.
    if (m_pDragIcon) m_pDragIcon->removeFromParentAndCleanup(true);
    m_pDragIcon = nullptr;
    if (m_pDragSource) {
        m_pDragSource->setOpacity(255);
        m_pDragSource->release();
    }
    m_pDragSource = nullptr;
    m_bDragging = false;
    m_nDragKey = -1;
}

// ---- Installed by the floor list.
void InstallInventoryControl() {
    INSTALL_RTTI_CLASS(CInventoryControl);
}
