/*
 * Implements a slot control that shows one item: an optional background skin and an icon inside a
 * menu, with the slot's own copy of the item in m_item. Build creates the children and has to run
 * before the setters can show anything; without an icon they update at most the stored state. The
 * SetItem family compares the new item with the stored copy, replaces the copy, then redraws the
 * icon. Clicks arrive in OnCommand, which either forwards them to the owning window or asks for a
 * tooltip. The last part registers makers for item slots and the inventory grid with the layout
 * loader, widget factory and guide finder.
 */
#include "itemuse/ItemControl.h"

#include <algorithm>
#include <new>

#include "controls/ScrollMenu.h"
#include "core/LogText.h"
#include "core/PrefixPath.h"
#include "core/Registered.h"
#include "core/ResourcePath.h"
#include "data/LocalText.h"
#include "data/PropItem.h"
#include "item/Item.h"
#include "itemuse/ItemIcon.h"
#include "platform/scene/create.h"
#include "platform/scene/menu_item.h"
#include "platform/scene/sprite.h"
#include "shell/GuideService.h"
#include "ui/ColorDefs.h"
#include "ui/FactoryControl.h"
#include "ui/FactoryNodes.h"
#include "ui/FrameLayer.h"
#include "ui/GuideBoxFinders.h"
#include "ui/Label.h"
#include "ui/LayoutControls.h"
#include "ui/MenuEx.h"

RTTI_IMPLEMENT(CItemControl, CBaseControl, &CItemControl::CreateObject, nullptr)

namespace {

using plat::core::Size;
using plat::core::Vec2;
using plat::scene::Node;
using plat::scene::Sprite;

// Sockets past the fifth are not compared, so a change there alone does not count as a socket
// change.
constexpr int kSocketsCompared = 5;

// An empty socket yields 0, which lets filled and empty sockets be compared as plain image
// numbers.
int SocketImage(const CItem* item, int slot) {
    CItem* child = item->GetItemAt(slot);
    return child ? CColorDefs::defineSocketImageIndex(child) : 0;
}

} // namespace

CRTTI* CItemControl::CreateObject() {
    return new (std::nothrow) CItemControl;
}

CItemControl* CItemControl::create() {
    return plat::scene::createWith<CItemControl>([](CItemControl* control) { return control->init(); });
}

void CItemControl::InitWithProp(CPropWndCtrl* record, CBaseControl* window) {
    Build(record, window, nullptr);
}

void CItemControl::InitWithPropScroll(CPropWndCtrl* record, CBaseControl* window, CScrollControl* scroll) {
    Build(record, window, scroll);
}

// Shared by both init methods; a null scroll means the slot does not sit in a scroll control. A
// null record leaves the control without skin, icon or target.
void CItemControl::Build(CPropWndCtrl* record, CBaseControl* window, CScrollControl* scroll) {
    if (!record) return;
    m_pScroll = scroll;
    CBaseControl::InitWithProp(record, window);
    m_pTarget = window;
    if (!record->IsWndStyle(WSTYLE_NO_IMAGE) && !record->m_strImage.empty()) {
        // The skin is drawn at order -1, behind the menu that carries the icon. A style flag or an
        // empty image name leaves the slot without one, so later code tests m_pSkin.
        m_pSkin = CFactoryControl::MakeStyleSprite(MakePathWithDir(PrefixPath::gui, record->m_strImage), Vec2(0, 0),
                                                   getContentSize(), record->m_nImageStyle, 0, 1);
        if (m_pSkin) addChild(m_pSkin, -1);
    }
    // The record's left and top margins place the icon inside the slot; the right and bottom
    // margins are not used here.
    m_pIcon = CFactoryControl::MakeShortcut(
        this, "", "", "", Vec2(static_cast<float>(record->m_rcMargin.left), static_cast<float>(record->m_rcMargin.top)),
        record->m_nId, Vec2(0, 0));
    if (!m_pIcon) return;
    // The icon stays hidden until an item or a picture is set, so a new slot shows just its skin.
    m_pIcon->setVisible(false);
    // The menu wraps the icon and is what gets added to the slot. If it cannot be made, the method
    // ends before the size adjustment below.
    CMenuEx* menu = CScrollMenu::MakeItemMenu(m_pIcon, scroll);
    if (!menu) return;
    menu->setPosition(Vec2(0, 0));
    menu->setAnchorPoint(Vec2(0, 0));
    addChild(menu);
    const auto& rect = record->m_rect;
    // A record whose rectangle has neither width nor height takes the size of its skin. A
    // rectangle of 0 by 40 keeps its own size, because both must be zero.
    if (rect.right - rect.left == 0 && rect.bottom - rect.top == 0 && m_pSkin)
        setContentSize(m_pSkin->getContentSize());
}

bool CItemControl::IsUpdateIcon(const CItem* current, const CItem* next) {
    // With nothing shown before, or nothing to show next, there is no picture to keep, so the
    // answer is to rebuild.
    if (!current || current->IsEmpty() || !next) return true;
    const PropItem* a = current->GetProp();
    const PropItem* b = next->GetProp();
    // The records carry no icon number: the picture an item shows is named after its record where the
    // resources hold one, so two records share an icon exactly when they name the same picture.
    return !a || !b || (a != b && CItemIcon::IconPath(*a) != CItemIcon::IconPath(*b));
}

bool CItemControl::IsUpdateIconSocket(const CItem* current, const CItem* next) {
    // Different socket counts mean a redraw without looking further. This test also guarantees
    // that the loop below asks both items for slots that each of them has.
    if (!current || current->IsEmpty() || !next || current->GetPackSize() != next->GetPackSize()) return true;
    const int n = std::min(kSocketsCompared, current->GetPackSize());
    for (int i = 0; i < n; ++i)
        if (SocketImage(current, i) != SocketImage(next, i)) return true;
    return false;
}

// Stores a copy of the item and draws from that copy, so the caller's item need not live on after
// the call. A null item empties the slot and hides the icon. The zeroGrey choice is remembered for
// later count changes through SetItemNum.
void CItemControl::SetItem(CItem* item, bool border, bool levelCheck, bool grey, bool markBound, bool zeroGrey) {
    m_bZeroGrey = zeroGrey;
    // Both comparisons must come before the copy below. Afterwards m_item would equal the new
    // item, and no change would ever be seen.
    const bool iconChanged = IsUpdateIcon(&m_item, item);
    const bool socketsChanged = IsUpdateIconSocket(&m_item, item);
    if (item) {
        // This marks the caller's own item, not just the slot's copy, and it comes before the copy
        // so that both carry the mark.
        if (markBound) item->SetBelongingType(1);
        m_item.Copy(item);
        m_item.SetItemNum(item->GetItemNum());
    } else {
        m_item.Empty(false);
    }
    const bool greyNow = m_bZeroGrey && item && item->GetItemNum() == 0 && !m_bGrey ? true : grey;
    m_bGrey = greyNow;
    if (!m_pIcon) return;
    if (!item || m_item.IsEmpty()) {
        m_pIcon->setVisible(false);
        return;
    }
    CFactoryControl::UpdateShortcut(m_pIcon, &m_item, border, levelCheck, m_fIconScale, iconChanged, socketsChanged,
                                    false, greyNow, false, false);
}

void CItemControl::SetItem(int propIndex, int count, bool border, bool levelCheck, bool grey, bool markBound,
                           int specialLevel) {
    // A temporary item is enough, because the SetItem it is passed to takes a copy. A special
    // level of 0 leaves the level as the constructor set it. This path also switches zero-greying
    // off for the slot.
    CItem item(propIndex);
    item.SetItemNum(count);
    if (specialLevel != 0) item.SetSpecialLevel(specialLevel);
    SetItem(&item, border, levelCheck, grey, markBound, false);
}

// Differs from SetItem in that the caller decides about the sockets instead of a comparison, the
// caller's item is drawn rather than the copy, and the remembered grey settings are left alone.
void CItemControl::SetItemEx(CItem* item, bool border, bool levelCheck, bool sockets) {
    const bool iconChanged = IsUpdateIcon(&m_item, item);
    if (item)
        m_item.Copy(item);
    else
        m_item.Empty(false);
    if (!m_pIcon) return;
    CFactoryControl::UpdateShortcut(m_pIcon, item, border, levelCheck, m_fIconScale, iconChanged, sockets, false, false,
                                    false, false);
}

void CItemControl::SetItemMail(CItem* item, int count) {
    SetItem(item, true, true, false, false, false);
    // The icon has already been drawn with the item's own count. The given count then replaces it
    // in the slot's copy, leaving the caller's item unchanged.
    m_item.SetItemNum(count);
}

void CItemControl::SetPseudoItem(int index, int amount) {
    CItem item(index);
    item.SetItemNum(amount);
    SetItem(&item, true, true, false, false, false);
    m_item.SetItemNum(amount);
}

// The icon node is hidden, not removed, so the slot can be filled again. Emptying m_item also
// makes IsUpdateIcon ask for a fresh picture at the next SetItem.
void CItemControl::SetEmpty() {
    m_item.Empty(false);
    if (m_pIcon) m_pIcon->setVisible(false);
}

void CItemControl::SetItemNum(int count) {
    // The stored count has to change first, since the label on the next line is made from m_item.
    m_item.SetItemNum(count);
    if (m_pIcon) CItemIcon::ItemNumLabel(m_pIcon, &m_item);
    SetItemNumZeroGray(count);
}

void CItemControl::SetItemNumZeroGray(int count) {
    // Has an effect in slots whose last SetItem asked for zero-greying; in others the count never
    // alters the colour.
    if (!m_bZeroGrey || !m_pIcon) return;
    // The picture is rebuilt when the state flips, not on each count. Going 3, 0, 0, 2 greys it at
    // the first 0, does nothing at the second and restores it at 2. A negative count changes
    // nothing.
    if (count == 0 && !m_bGrey) {
        CItemIcon::MakeIcon(m_pIcon, &m_item, m_fIconScale, true);
        m_bGrey = true;
    } else if (count > 0 && m_bGrey) {
        CItemIcon::MakeIcon(m_pIcon, &m_item, m_fIconScale, false);
        m_bGrey = false;
    }
}

// Shows free text in the place of the count without touching the count stored in m_item. The label
// is found by its tag, so repeated calls reuse one label and SetItemNumLabelVisible reaches the
// same one.
void CItemControl::SetItemNumLabel(const std::string& text) {
    if (!m_pIcon) return;
    auto* label = dynamic_cast<CLabel*>(m_pIcon->getChildByTag(CItemIcon::kTagCount));
    if (!label) {
        label = CFactoryControl::MakeLabel(" ", Vec2(81, 0), 1, 17, Vec2(1, 0), true, true);
        if (!label) return;
        m_pIcon->addChild(label, 20, CItemIcon::kTagCount);
    }
    label->setString(text);
    label->setVisible(true);
}

void CItemControl::SetItemNumLabelVisible(bool visible) {
    if (Node* label = m_pIcon ? m_pIcon->getChildByTag(CItemIcon::kTagCount) : nullptr) label->setVisible(visible);
}

void CItemControl::SetIcon(const std::string& imagePath) {
    // The slot is emptied before the path is tested, so an empty path serves to clear it.
    SetEmpty();
    if (imagePath.empty()) return;
    SetIcon(CFactoryControl::MakeSprite(imagePath, Vec2(0, 0), Vec2(0, 0)));
}

// Shows a picture that belongs to no item. The slot's item is emptied first, and a null sprite
// therefore leaves the slot empty and hidden.
void CItemControl::SetIcon(Sprite* sprite) {
    SetEmpty();
    if (!sprite || !m_pIcon) return;
    // One picture for all three states: each state holds its own sprite of the same texture.
    Sprite* images[3] = {sprite, CFactoryControl::MakeSprite(sprite->getTexture(), Vec2(0, 0), Vec2(0, 0)),
                         CFactoryControl::MakeSprite(sprite->getTexture(), Vec2(0, 0), Vec2(0, 0))};
    for (Sprite* image : images) {
        // The second and third sprites may fail to be created; the first was checked above.
        if (!image) continue;
        image->setScale(m_fIconScale);
        image->setPosition(Vec2(0, 0));
        image->setAnchorPoint(Vec2(0, 0));
    }
    m_pIcon->setNormalImage(images[0]);
    m_pIcon->setSelectedImage(images[1]);
    m_pIcon->setDisabledImage(images[2]);
    const Size size = sprite->getContentSize();
    // A sprite's content size does not include its scale, so the icon's size is worked out here:
    // an 80 by 80 picture at scale 0.5 gives 40 by 40.
    m_pIcon->setContentSize(Size(size.width * m_fIconScale, size.height * m_fIconScale));
    m_pIcon->setVisible(true);
}

void CItemControl::SetBorder(int borderKind) {
    if (!m_pIcon) return;
    Sprite* border = CItemIcon::GetBorderSprite(borderKind);
    if (!border) return;
    // When a border is already there, it takes over the new sprite's texture, so repeated calls do
    // not stack borders. The first call adds the sprite, with the tag also serving as its drawing
    // order.
    if (auto* existing = dynamic_cast<Sprite*>(m_pIcon->getChildByTag(CItemIcon::kTagUnusable))) {
        existing->setTexture(border->getTexture());
    } else {
        border->setPosition(Vec2(0, 0));
        m_pIcon->addChild(border, CItemIcon::kTagUnusable, CItemIcon::kTagUnusable);
    }
    // The lookup covers both branches, and it shows again a border that SetBorderBlockVisible had
    // hidden.
    m_pIcon->getChildByTag(CItemIcon::kTagUnusable)->setVisible(true);
}

// Shows or hides the two overlays that already exist on the icon; it creates none, and an absent
// one is skipped.
void CItemControl::SetBorderBlockVisible(bool visible) {
    if (!m_pIcon) return;
    for (int tag : {static_cast<int>(CItemIcon::kTagUnusable), static_cast<int>(CItemIcon::kTagRequiredLevel)})
        if (Node* child = m_pIcon->getChildByTag(tag)) child->setVisible(visible);
}

void CItemControl::EnhanceStoneOn(Node* icon) {
    // The tag test makes repeated calls harmless: a second call finds the mark and adds nothing.
    // The node is a parameter, so icons outside this control can be marked too.
    if (!icon || icon->getChildByTag(kTagEnhanceStone)) return;
    if (Sprite* mark = CFactoryControl::MakeSprite(
            MakePathWithDir(PrefixPath::gui, "ui_main_char_ride_mount_potential_up_icon.png"), Vec2(0, 0), Vec2(0, 0)))
        icon->addChild(mark, kTagEnhanceStone, kTagEnhanceStone);
}

void CItemControl::EnhanceStoneOff(Node* icon) {
    if (icon && icon->getChildByTag(kTagEnhanceStone)) icon->removeChildByTag(kTagEnhanceStone, true);
}

void CItemControl::EnhanceStoneOn() {
    EnhanceStoneOn(m_pIcon);
}

void CItemControl::EnhanceStoneOff() {
    EnhanceStoneOff(m_pIcon);
}

void CItemControl::SetShowSkin(bool show) {
    if (m_pSkin) m_pSkin->setVisible(show);
}

void CItemControl::SetRGBColor(const plat::core::Color3B& colour) {
    if (!m_pIcon) return;
    // The normal and selected pictures are tinted; the disabled one keeps its colour.
    for (Node* image : {m_pIcon->getNormalImage(), m_pIcon->getSelectedImage()})
        if (image) image->setColor(colour);
}

IMPLEMENT_REGISTERED_SLOT(CItemControl::TooltipOpener, s_tooltipOpener, CItemControl::SetTooltipOpener)

void CItemControl::OnCommand(plat::core::Ref* sender) {
    // A slot without tooltips acts as a plain button of its window. With tooltips on, the window
    // is not told of the click here but is handed to the opener instead.
    if (m_pTarget && !m_bTooltip) {
        m_pTarget->OnCommand(sender);
        return;
    }
    // Ends the call for a slot that has neither target nor tooltip, and for a tooltip slot whose
    // item has no record.
    if (!m_bTooltip || !m_item.GetProp()) return;
    // The opener is looked up at the click, so it may be installed after the slot was built. It
    // gets a pointer to the slot's own copy, which the next SetItem overwrites. With no opener the
    // click is just logged.
    if (TooltipOpener opener = s_tooltipOpener) {
        opener(m_nTooltipType, &m_item, m_pTarget, m_pOwner);
        return;
    }
    CLogText::LogMobile(plat::core::kInfo, "item slot: tooltip kind %d for item %d; no tooltip window", m_nTooltipType,
                        m_item.GetIndex());
}

namespace {
// An item slot (the layout's kind 27) takes its touches through the scroll control's menu inside one.
plat::scene::Node* MakeItemSlot(CPropWndCtrl* record, CFrameLayer* window, CScrollControl* scroll,
                                const plat::core::Vec2&) {
    // The position argument is left unused for slots, unlike the grid below; the record is what
    // the init methods receive.
    CItemControl* slot = CItemControl::create();
    if (!slot) return nullptr;
    if (scroll)
        slot->InitWithPropScroll(record, window, scroll);
    else
        slot->InitWithProp(record, window);
    window->addChild(slot);
    return slot;
}

// The inventory grid (kind 30).
plat::scene::Node* MakeInventoryGrid(CPropWndCtrl* record, CFrameLayer* window, CScrollControl*,
                                     const plat::core::Vec2& position) {
    CInventoryControl* grid = CInventoryControl::create();
    if (!grid) return nullptr;
    grid->InitWithProp(record, window);
    grid->setPosition(position);
    window->addChild(grid);
    return grid;
}

// The widget factory's makers of item slots, the inventory grid and the quick slots that show an item.
struct CFactoryItemSlotsMakers final : IFactoryItemSlots {
    // Builds a slot without a layout record by filling a temporary one. The parent becomes the
    // click target, but the slot is not added to it, so that is left to the caller. A margin of 4
    // puts the icon at (4, 4).
    CItemControl* MakeItemControl(CBaseControl* parent, const plat::core::Vec2& position, int id,
                                  CScrollControl* scroll, const plat::core::Vec2& anchor, const std::string& image,
                                  int margin) override {
        CItemControl* item = CItemControl::create();
        if (!item) return nullptr;
        CPropWndCtrl record(0, 0, 0, 0, id, "", image, 0);
        record.m_rcMargin.left = record.m_rcMargin.top = margin;
        record.m_rcMargin.right = record.m_rcMargin.bottom = margin;
        if (scroll)
            item->InitWithPropScroll(&record, parent, scroll);
        else
            item->InitWithProp(&record, parent);
        // Position and anchor are set after the init, so they replace whatever it derived from the
        // temporary record.
        item->setPosition(position);
        item->setAnchorPoint(anchor);
        return item;
    }

    CInventoryControl* MakePanelInventory(const plat::core::Vec2& position, const plat::core::Size& content,
                                          const plat::core::Size& view, int direction,
                                          const plat::core::Color4B& colour) override {
        CInventoryControl* control = CInventoryControl::create();
        if (!control) return nullptr;
        control->CreateScroll(position, content, view, direction, plat::core::Vec2(0, 0), colour);
        return control;
    }

    void UpdateShortcut(plat::scene::Node* slot, CItem* item, bool border, bool levelCheck, float scale, bool makeIcon,
                        bool hideWhenEmpty, bool grey, bool crystalMark, bool newMark) override {
        // An item without a record is treated like no item: the slot is hidden and nothing is
        // drawn.
        if (!item || !item->GetProp()) {
            if (slot) slot->setVisible(false);
            return;
        }
        if (!slot) return;
        slot->setVisible(true);
        // The picture is remade on request, while the overlays are redrawn on each update. A
        // caller that passes false keeps the old picture, along with its old scale and grey state.
        if (makeIcon) CItemIcon::MakeIcon(slot, item, scale, grey);
        CItemIcon::Redraw(slot, item, border, levelCheck, newMark, crystalMark);
        // This has to stay last, as it overrides the setVisible(true) above for an item whose
        // count is 0.
        if (hideWhenEmpty && item->GetItemNum() == 0) slot->setVisible(false);
    }
};

// Target type 3 of a guide step: the inventory grid's icon, by the step's key or by index.
plat::scene::Node* FindInInventory(plat::scene::Node* child, const CGuideContent* step, bool byTag) {
    auto* grid = dynamic_cast<CInventoryControl*>(child);
    // A child that is not an inventory grid is handed back unchanged, so the guide points at the
    // child itself.
    if (!grid) return child;
    // Without byTag the first target id is used as the grid index, so the step must carry at least
    // one id.
    return byTag ? grid->FindGuideBoxParent(step) : grid->GetItemAt(step->m_vecTargetId[0]);
}

// The socket marks of the colour vocabulary below read an item through this.
struct CItemSocketFacts final : IItemSocketFacts {
    PropItem* GetProp(CItem* item) override { return item->GetProp(); }
    bool IsSpiritItem(CItem* item) override { return item->IsSpiritItem(); }
};

} // namespace

// ---- Installed by the floor list.
void InstallItemControl() {
    {
        // The kind numbers must match those in the layout data: 27 for an item slot, 30 for the
        // inventory grid.
        RegisterLayoutControl(27, &MakeItemSlot);
        RegisterLayoutControl(30, &MakeInventoryGrid);
        RegisterGuideBoxFinder(3, &FindInInventory);
        // Static, because the factory is given a pointer and the object has to outlive this
        // function. The same holds for socketFacts below.
        static CFactoryItemSlotsMakers makers;
        SetFactoryItemSlots(&makers);
        static CItemSocketFacts socketFacts;
        SetItemSocketFacts(&socketFacts);
    }
    INSTALL_RTTI_CLASS(CItemControl);
}
