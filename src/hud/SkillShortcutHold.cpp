// The skill panel's second set of operations: holding a slot to put another skill or item into it
// (the pick-a-slot layers), the notice of a newly learned skill, the battle visibility switches and the
// bible-war refusal.
#include <algorithm>
#include <cmath>
#include <string>

#include "combat/Shortcut.h"
#include "core/LogText.h"
#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "data/LocalText.h"
#include "data/PropItem.h"
#include "features/PropBibleWar.h"
#include "hud/CharacterStatusBar.h"
#include "hud/SkillShortcut.h"
#include "hud/SkillShortcutPictures.h"
#include "hud/WndNewSkill.h"
#include "item/Bag.h"
#include "item/Container.h"
#include "platform/scene/actions.h"
#include "platform/scene/menu_item.h"
#include "platform/scene/particle_system.h"
#include "platform/scene/sprite.h"
#include "shell/Resolution.h"
#include "ui/ButtonControl.h"
#include "ui/FactoryControl.h"
#include "ui/Label.h"
#include "ui/MenuEx.h"
#include "ui/TextureManager.h"
#include "world/Skill.h"
#include "world/User2D.h"
#include "world/Zone2D.h"

using plat::core::Color3B;
using plat::core::Size;
using plat::core::Vec2;
using plat::scene::MenuItemImage;
using plat::scene::Node;
using plat::scene::Sprite;

namespace {

// The item choices' buttons are shrunk to this scale, and their children shrink with them. The two
// constants must therefore change together: 0.595 * 1.6806722 is 1, so a child that carries the
// second one shows at its own size.
constexpr float kChoiceScale = 0.595f;
constexpr float kChoiceUnscale = 1.6806722f; // 1 / 0.595: the frames and labels on a choice show at full size
constexpr const char* kChoiceFrame = "main_ui/right/mainui_right_quick_item_button2_00.png";
constexpr const char* kChoiceFramePressed = "main_ui/right/mainui_right_quick_item_button2_02.png";
constexpr const char* kCheckMark = "ui_enhance_00_select_item_check_icon.png";

// The second kinds an item quick slot takes besides potions (15).
constexpr int kQuickItemKinds[] = {14, 605, 606, 615, 629, 630, 631, 632, 634, 636, 748, 802, 803, 804, 819, 844, 900};

using skillbar::Gui;
using skillbar::ItemIcon;
using skillbar::Picture;
using skillbar::SkillIcon;

// A button of one picture for its three states.
MenuItemImage* PictureButton(CSkillShortcut* panel, const std::string& path, int code) {
    // Picture runs three times because each state needs a sprite of its own: a node can hang under
    // one parent only.
    return CFactoryControl::MakeButton(panel, Picture(path), Picture(path), Picture(path), Vec2(0, 0), code,
                                       Vec2(0, 0));
}

// A one-button menu at the position with the tag, in the layer.
void AddChoiceMenu(Node* layer, MenuItemImage* button, const Vec2& at, int tag) {
    // The tag goes on the menu, not on the button, and ChoiceTag later reads it back through the
    // button's parent. Each choice therefore needs its own menu, since a shared one could not tell
    // the choices apart.
    CMenuEx* menu = CMenuEx::create();
    if (!menu) return;
    menu->setPosition(at);
    menu->setTag(tag);
    menu->addChild(button);
    layer->addChild(menu);
}

// The full-size quick-slot frames over an item choice (normal and pressed).
void AddChoiceFrames(MenuItemImage* button) {
    // Both pictures get a frame of their own, so the frame changes with the button's state. The
    // normal frame takes one order less than its picture's, the pressed one the default order.
    if (Node* normal = button->getNormalImage())
        if (Sprite* frame = CFactoryControl::MakeSprite(Gui(kChoiceFrame), Vec2(-5, -5), Vec2(0, 0))) {
            frame->setScale(kChoiceUnscale);
            normal->addChild(frame, normal->getLocalZOrder() - 1);
        }
    if (Node* selected = button->getSelectedImage())
        if (Sprite* frame = CFactoryControl::MakeSprite(Gui(kChoiceFramePressed), Vec2(-5, -5), Vec2(0, 0))) {
            frame->setScale(kChoiceUnscale);
            selected->addChild(frame);
        }
}

// The tag of the clicked button's menu: the choice's place in its list (-1 without one).
int ChoiceTag(plat::core::Ref* sender) {
    // The result -1 is also the tag of the empty choice, so callers must test for k >= 0 before
    // they use it as an index. A sender that is null or not a node gives -1 too.
    auto* button = dynamic_cast<Node*>(sender);
    return button && button->getParent() ? button->getParent()->getTag() : -1;
}

} // namespace

// Only the pointers, flags and lists are reset; no node is detached or released. A layer still
// attached to the panel would stay there, out of reach of DropSkillLayer and DropItemLayer.
void CSkillShortcut::ForgetHoldNodes() {
    m_pItemLayer = m_pSkillLayer = nullptr;
    m_bItemLayerOpen = m_bSkillLayerOpen = false;
    m_pCheckMark = nullptr;
    m_vecQuickItemChoices.clear();
    m_vecPotionChoices.clear();
    m_vecSkillChoices.clear();
    std::fill(std::begin(m_pNoticeWnd), std::end(m_pNoticeWnd), nullptr);
    std::fill(std::begin(m_pNoticeIcon), std::end(m_pNoticeIcon), nullptr);
}

// Gives the point where the first choice is centred: the middle of the frame across and 30 above
// its top, taking the frame's position as its lower left corner. A frame at (100, 40) of 70 by 70
// gives (135, 140). The floor keeps the choices on whole coordinates.
Vec2 CSkillShortcut::ChoiceOrigin(Node* frame) const {
    // The frame's place in the panel's space: the strip's slots lie inside the scroll control.
    Vec2 at = frame->getPosition();
    if (Node* parent = frame->getParent()) at = convertToNodeSpace(parent->convertToWorldSpace(at));
    const Size size = frame->getContentSize();
    return Vec2(std::floor(at.x + size.width * 0.5f), std::floor(at.y + (size.height + 30)));
}

// ---- holding ------------------------------------------------------------------------------------------

bool CSkillShortcut::IsOpenSlot(int slot) const {
    // Slot 0 stands for entry 2 of the active skills, slot 1 for entry 3 and so on; the first two
    // entries have no slot here. A slot without a skill or record, or above the player's level,
    // counts as closed and cannot be held.
    CUser2D* player = CUser2D::GetActiveUser();
    if (!player) return false;
    CSkill* skill = player->GetSkill()->GetActiveSkill(slot + 2);
    const PropItem* prop = skill ? skill->GetCurrentProp() : nullptr;
    return prop && prop->reqLevel <= player->GetLevel();
}

// Adds up the time each slot's frame stays pressed and opens the skill layer once a slot reaches
// kHoldSeconds. Letting go, or a slot that is not open, sets its time back to 0, so short presses
// do not add up.
void CSkillShortcut::SkillHoldUpdate(float dt) {
    CUser2D* player = CUser2D::GetActiveUser();
    // While a layer is open the method leaves early and keeps m_nHeldSkillSlot as it is.
    // SkillHoldClick needs that value to know which slot the choice is for, so it must not be
    // reset here. The times are cleared so that a press made before does not fire as soon as the
    // layer closes.
    if ((player && player->IsInvisible()) || m_bItemLayerOpen || m_bSkillLayerOpen) {
        std::fill(std::begin(m_fSkillHold), std::end(m_fSkillHold), 0.0f);
        return;
    }
    for (int i = 0; i < kHoldSkillSlots; ++i) {
        const MenuItemImage* frame = m_pFrame[i];
        if (frame && frame->isSelected() && IsOpenSlot(i))
            m_fSkillHold[i] += dt;
        else
            m_fSkillHold[i] = 0;
    }
    // Cleared only in updates that get past the early return: after a hold that opened the layer,
    // the flag stays up for as long as the layer does.
    m_bSkillHoldFired = false;
    for (int i = 0; i < kHoldSkillSlots; ++i) {
        if (m_fSkillHold[i] < kHoldSeconds) continue;
        // Starting again from 0 means that a finger kept down needs another full kHoldSeconds
        // before it fires again, for example when no skill could be offered and no layer opened.
        m_fSkillHold[i] = 0;
        // Must be set before the layer is made, which reads it to find the frame to place the
        // choices over.
        m_nHeldSkillSlot = i;
        MakeStandByShortcutGroupSkill();
        m_bSkillHoldFired = true;
        // One hold fires per update. If two slots are due at once the lower one wins, and the
        // other is cleared by the early return once the layer is open.
        return;
    }
    m_nHeldSkillSlot = -1;
}

// The same timing as SkillHoldUpdate for the item slots, with two differences: the slot's icon
// must exist and be enabled, and no layer is opened here. The hold is only recorded in
// m_nHeldQuickSlot and m_bItemHoldFired.
void CSkillShortcut::PotionHoldUpdate(float dt) {
    CUser2D* player = CUser2D::GetActiveUser();
    // As with the skills, the held slot survives this return, because ItemHoldClick reads it while
    // the layer is open.
    if ((player && player->IsInvisible()) || m_bItemLayerOpen || m_bSkillLayerOpen) {
        std::fill(std::begin(m_fItemHold), std::end(m_fItemHold), 0.0f);
        return;
    }
    for (int j = 0; j < kItemSlots; ++j) {
        const MenuItemImage* frame = m_pItemFrame[j];
        const MenuItemImage* icon = m_pItemIcon[j];
        if (frame && frame->isSelected() && icon && icon->isEnabled())
            m_fItemHold[j] += dt;
        else
            m_fItemHold[j] = 0;
    }
    m_bItemHoldFired = false;
    for (int j = 0; j < kItemSlots; ++j) {
        if (m_fItemHold[j] < kHoldSeconds) continue;
        m_fItemHold[j] = 0;
        // Stored as a shortcut slot number, not as an index of the item arrays. With j = 1 it is
        // kFirstItemSlot + 1, and readers subtract kFirstItemSlot to get back to m_pItemFrame and
        // m_pItemIcon.
        m_nHeldQuickSlot = kFirstItemSlot + j;
        m_bItemHoldFired = true;
        return;
    }
    m_nHeldQuickSlot = -1;
}

// ---- the skill layer ------------------------------------------------------------------------------------

void CSkillShortcut::DropSkillLayer() {
    // The open flag is left alone on purpose: MakeStandByShortcutGroupSkill drops the layer first
    // and then reads the flag to tell closing from opening.
    if (m_pSkillLayer) {
        m_pSkillLayer->removeAllChildrenWithCleanup(true);
        m_pSkillLayer->removeFromParentAndCleanup(true);
        m_pSkillLayer = nullptr;
    }
}

void CSkillShortcut::DropItemLayer() {
    if (m_pItemLayer) {
        m_pItemLayer->removeAllChildrenWithCleanup(true);
        m_pItemLayer->removeFromParentAndCleanup(true);
        m_pItemLayer = nullptr;
    }
}

// Takes back what opening the item layer did outside the layer itself: the mark on the slot's icon
// and the flag. The layer node is the caller's part, either dropped beforehand or emptied
// afterwards.
void CSkillShortcut::CloseItemLayer() {
    RemoveCheckMarks();
    m_pCheckMark = nullptr;
    m_bItemLayerOpen = false;
}

// Works as a switch: a call while the layer is open closes it, otherwise it builds a new one. The
// drop comes first in both cases, because SkillHoldClick leaves an emptied layer attached with the
// flag already down, and that one has to go before the next is added.
void CSkillShortcut::MakeStandByShortcutGroupSkill() {
    DropSkillLayer();
    if (m_bSkillLayerOpen) {
        m_bSkillLayerOpen = false;
        return;
    }
    m_pSkillLayer = plat::scene::Layer::create();
    if (!m_pSkillLayer) return;
    m_pSkillLayer->setPosition(0, 0);
    addChild(m_pSkillLayer, kChoiceLayerZ);
    // This list and the local skills are filled side by side, so that place k in both means the
    // same skill. The choice's menu carries k as its tag and SkillHoldClick looks the id up here.
    m_vecSkillChoices.clear();
    std::vector<CSkill*> skills;
    if (CUser2D* player = CUser2D::GetActiveUser()) {
        CSkillManager* list = player->GetSkill();
        // Starts at entry 2, the one slot 0 shows. Offered are skills of type 2 or 3 that have a
        // record and that IsEnableAndLevel accepts for the player's level.
        for (int p = 2; p < list->GetActiveLength(); ++p) {
            CSkill* skill = list->GetActiveSkill(p);
            const PropItem* prop = skill ? skill->GetCurrentProp() : nullptr;
            if (!prop || (prop->skillType != 2 && prop->skillType != 3) || !skill->IsEnableAndLevel(player->GetLevel()))
                continue;
            skills.push_back(skill);
            m_vecSkillChoices.push_back(skill->GetId());
        }
    }
    // Without a skill to offer the flag stays down, so the hold timers keep running. The empty
    // layer stays attached until the next drop.
    if (skills.empty()) return;
    MenuItemImage* frame =
        m_nHeldSkillSlot >= 0 && m_nHeldSkillSlot < kSlotCount ? m_pFrame[m_nHeldSkillSlot] : nullptr;
    // Without a frame for the held slot the row starts at the panel's origin.
    Vec2 at = frame ? ChoiceOrigin(frame) : Vec2(0, 0);
    for (size_t k = 0; k < skills.size(); ++k) {
        MakeStandByShortcutSkill(skills[k], at, kSkillChoiceCode, static_cast<int>(k));
        // The row grows to the left from the held slot. After the loop, at.x is one spacing beyond
        // the last choice, and the backdrop below is measured from there.
        at.x -= kChoiceSpacing;
    }
    // The backdrop takes the touches between the choices.
    const Size backdrop(static_cast<float>(kChoiceSpacing * static_cast<int>(skills.size()) + 20), 70);
    // With spacing S, three skills and the first at x, at.x is now x - 3S. The backdrop starts at
    // x - 3S + 15 and is 3S + 20 wide, so it ends at x + 35, just past the first choice.
    if (plat::scene::MenuItem* area =
            MakeTouchBtn(this, backdrop, false, Vec2(at.x + 15, at.y - 1), Vec2(0, 0.5f), 220, -1, Color3B(0, 0, 0))) {
        if (CMenuEx* menu = CMenuEx::create()) {
            menu->setPosition(0, 0);
            menu->addChild(area);
            // Order -1 puts the backdrop's menu under the choices, which were added with the
            // default order.
            m_pSkillLayer->addChild(menu, -1);
        }
    }
    m_bSkillLayerOpen = true;
}

// Adds one choice to the open skill layer. The index becomes the menu's tag and must be the
// skill's place in m_vecSkillChoices.
void CSkillShortcut::MakeStandByShortcutSkill(CSkill* skill, const Vec2& position, int code, int index) {
    const PropItem* prop = skill ? skill->GetCurrentProp() : nullptr;
    if (!prop || !m_pSkillLayer) return;
    MenuItemImage* button = PictureButton(this, SkillIcon(prop->index), code);
    if (!button) return;
    // Pressed and normal states use the same picture, so the darker tint on the pressed one is
    // what shows the touch.
    if (Node* selected = button->getSelectedImage()) selected->setColor(Color3B(120, 120, 120));
    // Centres the button on the position, which ChoiceOrigin worked out as the middle of the
    // slot's frame.
    button->setAnchorPoint(Vec2(0.5f, 0.5f));
    AddChoiceMenu(m_pSkillLayer, button, position, index);
}

void CSkillShortcut::SkillHoldClick(plat::core::Ref* sender, int) {
    // Read before the layer is emptied: the tag sits on the sender's parent menu, which is removed
    // below. The id is copied out for the same reason of order.
    const int k = ChoiceTag(sender);
    const bool chosen = k >= 0 && k < static_cast<int>(m_vecSkillChoices.size());
    const int id = chosen ? static_cast<int>(m_vecSkillChoices[static_cast<size_t>(k)]) : -1;
    // With the flag down the next SkillHoldUpdate counts again, also when the click matched no
    // choice.
    m_bSkillLayerOpen = false;
    // The click runs inside the choice's menu: the layer is emptied once the touch is over.
    if (m_pSkillLayer) m_pSkillLayer->removeAllChildrenWithCleanup(true);
    if (chosen) SkillRegister(m_nHeldSkillSlot, id, CShortcut::SHORTCUT_SKILL);
}

// ---- the item layer ---------------------------------------------------------------------------------

void CSkillShortcut::RemoveCheckMarks() {
    // Looks through the item icons by tag instead of using m_pCheckMark, so a mark is found on
    // whichever slot it hangs.
    for (MenuItemImage* icon : m_pItemIcon)
        if (icon)
            if (Node* mark = icon->getChildByTag(kCheckMarkTag)) mark->removeFromParentAndCleanup(true);
}

// Returns the item itself if it may be offered, or null if its level is too high for the player or
// its kind is already in the list. Three stacks of one potion thus give a single choice, the first
// stack found in the bag.
CItem* CSkillShortcut::CheckAvailablePotion(std::vector<CItem*> list, CItem* item, int) {
    CUser2D* player = CUser2D::GetActiveUser();
    const PropItem* prop = item ? item->GetProp() : nullptr;
    if (!player || !prop || prop->reqLevel > player->GetLevel()) return nullptr;
    for (CItem* offered : list)
        if (item->IsSameKind(offered)) return nullptr;
    return item;
}

bool CSkillShortcut::CheckPotionInBag() const {
    CUser2D* player = CUser2D::GetActiveUser();
    if (!player) return false;
    CBag* bag = player->GetContainer()->GetInventory();
    // Stops at the first potion the player's level allows. Empty bag places and items without a
    // record are passed over.
    for (int i = 0; i < bag->GetPackCount(); ++i) {
        CItem* item = bag->GetItemAt(i);
        const PropItem* prop = item ? item->GetProp() : nullptr;
        if (prop && prop->itemKind == 15 && prop->reqLevel <= player->GetLevel()) return true;
    }
    return false;
}

// A switch like MakeStandByShortcutGroupSkill, but it opens even when the bag has nothing to
// offer, since the choice that empties the slot is there in any case. The flag is read after the
// drop, and CloseItemLayer then clears the mark.
void CSkillShortcut::MakeStandByShortcutGroupItem() {
    DropItemLayer();
    if (m_bItemLayerOpen) {
        CloseItemLayer();
        return;
    }
    m_pItemLayer = plat::scene::Layer::create();
    if (!m_pItemLayer) return;
    m_pItemLayer->setPosition(0, 0);
    addChild(m_pItemLayer, kChoiceLayerZ);
    std::vector<CItem*> quick, potions;
    CUser2D* player = CUser2D::GetActiveUser();
    CBag* bag = player ? player->GetContainer()->GetInventory() : nullptr;
    for (int i = 0; bag && i < bag->GetPackCount(); ++i) {
        CItem* item = bag->GetItemAt(i);
        const PropItem* prop = item ? item->GetProp() : nullptr;
        if (!prop) continue;
        const int kind = prop->itemKind2;
        // The list does not contain 15, so an item lands in one of the two groups at most. Each
        // group checks for duplicates within itself.
        if (std::find(std::begin(kQuickItemKinds), std::end(kQuickItemKinds), kind) != std::end(kQuickItemKinds)) {
            if (CItem* offered = CheckAvailablePotion(quick, item, 13)) quick.push_back(offered);
        } else if (kind == 15) {
            if (CItem* offered = CheckAvailablePotion(potions, item, 14)) potions.push_back(offered);
        }
    }
    if (quick.empty() && potions.empty())
        MessageBalloon(nullptr, BALLOON_SYSTEM, LocalText("아이템이 없습니다"), 3, true);
    // Turns the shortcut slot number into an index of the item arrays. A value outside 0 to
    // kItemSlots - 1 leaves the frame null, and the row starts at the panel's origin.
    const int held = m_nHeldQuickSlot - kFirstItemSlot;
    MenuItemImage* frame = held >= 0 && held < kItemSlots ? m_pItemFrame[held] : nullptr;
    Vec2 at = frame ? ChoiceOrigin(frame) : Vec2(0, 0);
    // The empty choice comes first, right above the slot, then the potions, then the other items
    // to the left. Two potions and one other item, with spacing S, sit at x - S, x - 2S and x -
    // 3S.
    MakeEmptyShortcutItem(at, kEmptyChoiceCode, -1, false);
    at.x -= kChoiceSpacing;
    for (size_t k = 0; k < potions.size(); ++k) {
        MakeStandByShortcutItem(potions[k], at, kPotionChoiceCode, static_cast<int>(k));
        at.x -= kChoiceSpacing;
    }
    for (size_t k = 0; k < quick.size(); ++k) {
        // The tags start at 0 again for this group, so a tag alone is ambiguous. The code,
        // kPotionChoiceCode or kQuickItemChoiceCode, tells ItemHoldClick which list it belongs to.
        MakeStandByShortcutItem(quick[k], at, kQuickItemChoiceCode, static_cast<int>(k));
        at.x -= kChoiceSpacing;
    }
    // The choices keep what they put into the slot, not the bag's items.
    m_vecPotionChoices.clear();
    m_vecQuickItemChoices.clear();
    // Filled in the same order as the buttons above, because the tag is used as the index. Sorting
    // or filtering one without the other would put the wrong item into the slot.
    for (CItem* item : potions) m_vecPotionChoices.push_back({item->GetId(), item->GetIndex()});
    for (CItem* item : quick) m_vecQuickItemChoices.push_back({item->GetId(), item->GetIndex()});
    m_pCheckMark = CFactoryControl::MakeSprite(Gui(kCheckMark), Vec2(-1, -1), Vec2(0, 0));
    if (m_pCheckMark) {
        // The tag is how RemoveCheckMarks finds the mark again.
        m_pCheckMark->setTag(kCheckMarkTag);
        if (held >= 0 && held < kItemSlots && m_pItemIcon[held]) m_pItemIcon[held]->addChild(m_pCheckMark);
        // Made for any other held value too, but shown nowhere.
        else
            m_pCheckMark = nullptr;
    }
    m_bItemLayerOpen = true;
}

// Makes the choice that clears the slot. ItemHoldClick recognises it by its code and does not look
// at its tag.
void CSkillShortcut::MakeEmptyShortcutItem(const Vec2& position, int code, int menuTag, bool) {
    if (!m_pItemLayer) return;
    MenuItemImage* button = PictureButton(this, ItemIcon(-1), code);
    if (!button) return;
    button->setScale(kChoiceScale);
    AddChoiceFrames(button);
    button->setAnchorPoint(Vec2(0.5f, 0.5f));
    button->setOpacity(0);
    AddChoiceMenu(m_pItemLayer, button, position, menuTag);
}

void CSkillShortcut::MakeStandByShortcutItem(CItem* item, const Vec2& position, int code, int index) {
    if (!item || !m_pItemLayer) return;
    MenuItemImage* button = PictureButton(this, ItemIcon(item->GetIndex()), code);
    if (!button) return;
    CUser2D* player = CUser2D::GetActiveUser();
    // Asked for by the item's record index rather than for this one stack, since duplicates of a
    // kind are not offered separately.
    const int count = player ? player->GetContainer()->SumItemNum(item->GetIndex(), true, false, false) : 0;
    if (CLabel* label = CFactoryControl::MakeLabel(
            std::to_string(count), Vec2(button->getContentSize().width * 0.5f, -1), 6, 0, Vec2(0.5f, 0), true, true)) {
        // Undoes the button's shrinking for the number, which would otherwise be drawn at 0.595 of
        // its size.
        label->setScale(kChoiceUnscale);
        button->addChild(label);
    }
    button->setScale(kChoiceScale);
    AddChoiceFrames(button);
    button->setAnchorPoint(Vec2(0.5f, 0.5f));
    AddChoiceMenu(m_pItemLayer, button, position, index);
}

// Writes the choice into the held slot, closes the layer and refreshes the slot's button. A click
// that matches no choice, or a held slot out of range, changes no shortcut but still closes the
// layer.
void CSkillShortcut::ItemHoldClick(plat::core::Ref* sender, int code) {
    // The slot is copied once so that the shortcut and the button refreshed at the end are the
    // same one. The tag is read here too, before the menus are removed.
    const int held = m_nHeldQuickSlot;
    const int k = ChoiceTag(sender);
    const bool slot = held >= kFirstItemSlot && held < kFirstItemSlot + kItemSlots;
    CShortcutManager* shortcuts = CShortcutManager::GetInstance();
    if (slot && shortcuts && (code == kPotionChoiceCode || code == kQuickItemChoiceCode)) {
        const std::vector<ItemChoice>& list = code == kPotionChoiceCode ? m_vecPotionChoices : m_vecQuickItemChoices;
        if (k >= 0 && k < static_cast<int>(list.size())) {
            const ItemChoice& chosen = list[static_cast<size_t>(k)];
            // The removal (331), then the put (330) of the item by its record and id.
            shortcuts->SetAt(held, CShortcut{CShortcut::SHORTCUT_ITEM, chosen.nIndex, chosen.dwId, ""});
        }
    } else if (slot && shortcuts && code == kEmptyChoiceCode) {
        // Only the removal: the slot shows empty (item record 0).
        shortcuts->RemoveAt(held, CShortcut{CShortcut::SHORTCUT_ITEM, 0, 0, ""});
    }
    // The mark comes off before the slot's button is updated, while the icon it was hung on is
    // still the one in m_pItemIcon.
    CloseItemLayer();
    // Only the contents go. The empty layer stays attached until DropItemLayer runs, at the next
    // opening or through CloseStandBySlotLayerItem.
    if (m_pItemLayer) m_pItemLayer->removeAllChildrenWithCleanup(true);
    UpdateShortcutItemBtn(held);
    UpdateStatusPotion();
}

// Closes both layers whatever their state. The drops do not depend on the flags, because a click
// leaves an emptied layer behind with its flag down. With nothing open the call changes nothing.
void CSkillShortcut::CloseStandBySlotLayerItem() {
    DropItemLayer();
    if (m_bItemLayerOpen) CloseItemLayer();
    DropSkillLayer();
    m_bSkillLayerOpen = false;
}

// ---- the new-skill notice -------------------------------------------------------------------------

void CSkillShortcut::CreateNewSkillNotice(int n) {
    // First step of a chain that runs on the icon's actions: 2 seconds in the middle of the
    // screen, CallbackCreateParticle, 0.7 seconds more, CallbackNewSkillView, 1 second of flight,
    // then CallbackFinish. That is 3.7 seconds in all. The index n is passed along and finds the
    // window and the icon at each step.
    CUser2D* player = CUser2D::GetActiveUser();
    if (n < 0 || n >= kNoticeCount || !player) return;
    CSkill* skill = player->GetSkill()->GetActiveSkill(n + 2);
    const PropItem* prop = skill ? skill->GetCurrentProp() : nullptr;
    if (!prop) return;
    // The icon: the picture slot n shows (n 0-3) or the skill's icon file.
    Sprite* icon = nullptr;
    if (n <= 3) {
        MenuItemImage* button = m_pIcon[n];
        auto* picture = button ? dynamic_cast<Sprite*>(button->getSelectedImage()) : nullptr;
        if (picture && picture->getTexture()) {
            // A new sprite on the same texture and rectangle, because the slot's own sprite
            // belongs to its button and has to stay there.
            icon = Sprite::createWithTexture(picture->getTexture(), picture->getTextureRect());
            if (icon) icon->setAnchorPoint(Vec2(0, 0));
        }
    } else {
        icon = Picture(SkillIcon(prop->index));
    }
    if (!icon) {
        // Without its picture the notice still runs, with an empty icon of the icons' size.
        CLogText::LogMobile(plat::core::kWarn, "skill bar: no icon for skill %d: its notice flies an empty one",
                            prop->index);
        if ((icon = Sprite::create())) {
            icon->setContentSize(Size(70, 70));
            icon->setAnchorPoint(Vec2(0, 0));
        }
    }
    if (!icon) return;
    CWndNewSkill* window = CWndNewSkill::create();
    if (!window) return;
    // The name is the key by which CallbackCreateParticle and CallbackFinish find the window
    // again; changing it here breaks both.
    window->setName(std::to_string(n));
    window->SetNewSkillInfo(nullptr, prop->GetNameString());
    addChild(window);
    m_pNoticeWnd[n] = window;
    MenuItemImage* frame = n <= 3 ? m_pFrame[n] : nullptr;
    // Two orders above the slot's frame, so that the icon is drawn over the frame when it arrives
    // there.
    if (frame)
        addChild(icon, frame->getLocalZOrder() + 2, n);
    else
        addChild(icon, 0, n);
    m_pNoticeIcon[n] = icon;
    const Vec2 centre = g_hudResolution.GetCenter();
    const Size size = icon->getContentSize();
    // The icon's anchor is its lower left corner, so half its size is taken off to centre it: 35
    // each way for an icon of 70 by 70.
    icon->setPosition(centre.x - size.width / 2, centre.y - size.height / 2);
    // The actions belong to the icon, a child of this panel. Removing the icon with cleanup stops
    // the chain, so the captured panel pointer is not called afterwards.
    icon->runAction(plat::scene::Sequence::create(
        plat::scene::DelayTime::create(2), plat::scene::CallFunc::create([this, n] { CallbackCreateParticle(n); }),
        nullptr));
}

void CSkillShortcut::CallbackCreateParticle(int n) {
    auto* window = dynamic_cast<CWndNewSkill*>(getChildByName(std::to_string(n)));
    if (!window || n < 0 || n >= kNoticeCount) return;
    Sprite* notice = window->GetNotice();
    Sprite* icon = m_pNoticeIcon[n];
    // The burst is an extra: when it or the notice is missing, the icon's next step is still
    // scheduled below.
    if (plat::scene::ParticleSystem* burst = CWndNewSkill::LaunchExplosionParticle()) {
        if (notice) {
            burst->setPosition(notice->getContentSize().width / 2, notice->getContentSize().height / 2);
            if (n <= 3 && icon)
                notice->addChild(burst, icon->getLocalZOrder() + 1);
            else
                notice->addChild(burst);
        }
    }
    if (icon)
        icon->runAction(plat::scene::Sequence::create(
            plat::scene::DelayTime::create(0.7f), plat::scene::CallFunc::create([this, n] { CallbackNewSkillView(n); }),
            nullptr));
    // The window fades while the icon waits out its 0.7 seconds, and it is removed only in
    // CallbackFinish.
    window->RunFadeOut();
}

void CSkillShortcut::CallbackNewSkillView(int n) {
    Sprite* icon = n >= 0 && n < kNoticeCount ? m_pNoticeIcon[n] : nullptr;
    if (!icon) return;
    // Stays at the origin when neither a frame nor the status bar is there to fly to.
    Vec2 target;
    if (n <= 3) {
        // The slot's frame button in the panel's space (the strip's slots lie inside the scroll control).
        if (MenuItemImage* frame = m_pFrame[n]) {
            target = frame->getPosition();
            if (Node* parent = frame->getParent()) target = convertToNodeSpace(parent->convertToWorldSpace(target));
        }
    } else if (CCharacterStatusBar* bar = CCharacterStatusBar::GetInstance()) {
        target = bar->getPosition() + Vec2(12, 8);
    }
    // The stars are attached before the move starts, so they travel with the icon.
    NoticeFlight(n, icon);
    // The ease with rate 3 starts slowly and speeds up: half a second into the flight the icon has
    // covered about 0.5^3, an eighth of the way.
    icon->runAction(
        plat::scene::Sequence::create(plat::scene::EaseIn::create(plat::scene::MoveTo::create(1, target), 3),
                                      plat::scene::CallFunc::create([this, n] { CallbackFinish(n); }),
                                      plat::scene::CallFuncN::create([this, n](Node* flown) {
                                          // The entry goes with the icon unless a later notice of the index took it.
                                          if (m_pNoticeIcon[n] == flown) m_pNoticeIcon[n] = nullptr;
                                          // Has to be the last step, since removing the icon with
                                          // cleanup also ends the sequence that is running on it.
                                          flown->removeFromParentAndCleanup(true);
                                      }),
                                      nullptr));
}

void CSkillShortcut::NoticeFlight(int n, Sprite* icon) {
    (void)n;
    if (plat::scene::ParticleSystem* stars = CallbackCreateNewSkillParticle()) {
        // The stars come back at (0, 0), so they end up at (-5, 7) in the icon's space.
        stars->setPosition(stars->getPosition() + Vec2(-5, 7));
        icon->addChild(stars);
    }
}

void CSkillShortcut::CallbackCreateParticleFlower(int n) {
    if (Sprite* icon = n >= 0 && n < kNoticeCount ? m_pNoticeIcon[n] : nullptr) NoticeFlight(n, icon);
}

plat::scene::ParticleSystem* CSkillShortcut::CallbackCreateNewSkillParticle() {
    plat::scene::ParticleFlower* stars = plat::scene::ParticleFlower::create();
    if (!stars) return nullptr;
    // If the texture cannot be loaded, the effect keeps the one it was created with.
    if (plat::gfx::Texture2D* texture = CreateGameTexture2D(Gui("particles/stars.png"), CFactoryControl::kPixelFormat))
        stars->setTexture(texture);
    stars->setPosition(0, 0);
    stars->setPosVar(Vec2(0, 0));
    stars->setLife(1);
    stars->setLifeVar(0);
    stars->setAngle(0);
    // A spread of 360 around angle 0 sends the stars out in every direction.
    stars->setAngleVar(360);
    stars->setGravity(Vec2(0, 0));
    stars->setStartSize(30);
    stars->setStartSizeVar(0);
    stars->setEndSize(-1);
    // The opacity runs from 0.8 to 0 over the one second of life, so a star is at about 0.4 after
    // half a second.
    stars->setStartColor(plat::core::Color4F(1, 1, 1, 0.8f));
    stars->setEndColor(plat::core::Color4F(1, 1, 1, 0));
    // Stars already emitted stay where they are while the icon moves on, which leaves a trail
    // behind it.
    stars->setPositionType(plat::scene::ParticleSystem::PositionType::FREE);
    return stars;
}

void CSkillShortcut::CallbackFinish(int n) {
    if (Node* window = getChildByName(std::to_string(n))) {
        // The entry is cleared only if it still points to this window; a later notice with the
        // same index may have taken it.
        if (n >= 0 && n < kNoticeCount && m_pNoticeWnd[n] == window) m_pNoticeWnd[n] = nullptr;
        window->removeFromParentAndCleanup(true);
    }
    // Runs even when the window is already gone, so the action at the end of the notice does not
    // depend on it.
    CallbackNewSkillAction(n);
}

// ---- battle visibility and the bible war ------------------------------------------------------------

void CSkillShortcut::SetVisiblePotion(bool show) {
    // Each entry is tested by itself, because a slot may lack its frame, icon or back.
    for (int j = 0; j < kItemSlots; ++j) {
        if (m_pItemFrame[j]) m_pItemFrame[j]->setVisible(show);
        if (m_pItemIcon[j]) m_pItemIcon[j]->setVisible(show);
        if (m_pItemBack[j]) m_pItemBack[j]->setVisible(show);
    }
    if (m_pPotionPane) m_pPotionPane->setVisible(show);
}

void CSkillShortcut::SetVisibleBattle(bool show) {
    SetVisiblePotion(show);
    // Slots 0 to 7 are left as they are; only those from 8 on follow the switch.
    for (int slot = 8; slot < kSlotCount; ++slot) {
        if (m_pIcon[slot]) m_pIcon[slot]->setVisible(show);
        if (m_pFrame[slot]) m_pFrame[slot]->setVisible(show);
    }
    UpdateOutrageSkill(show, false);
}

void CSkillShortcut::CanNotUseBibleWarSkill(int slot) {
    CZone2D* zone = CZone2D::GetInstance();
    CPropBibleWar* bible = CPropBibleWar::GetInstance();
    CShortcutManager* shortcuts = CShortcutManager::GetInstance();
    // Only informs the player: nothing is returned or blocked, so refusing the skill is up to the
    // caller. Outside a bible war, or without the debuff, it stays silent.
    if (!zone || !zone->IsBibleWar() || !bible || !bible->IsDebuff() || !shortcuts) return;
    // The value of the slot's shortcut decides the message: 12 and 2 have one each, other values
    // show nothing.
    const int index = shortcuts->GetAt(slot)->m_nValue;
    if (index == 12)
        MessageBalloon(nullptr, BALLOON_SYSTEM, LocalText("성서전 지휘관은 사용할수 없는 스킬입니다"), 3, true);
    else if (index == 2)
        MessageBalloon(nullptr, BALLOON_SYSTEM, LocalText("성서전 지휘관은 사용이 안되는 스킬입니다"), 3, true);
}
