/*
 * Runs the popup that puts a chosen item into one of three quick slots. Initialize builds the
 * controls and the current slot icons, and SetSelectedItem must follow it, as it uses the menu and
 * controls made there. Taps from both event handlers meet in Dispatch; a slot tap stores the
 * shortcut, redraws the icon, then blocks input until a short countdown deletes the popup.
 */
#include "hud/UIItemHotkeySet.h"

#include <cstdio>

#include "combat/Shortcut.h"
#include "controls/LabelControl.h"
#include "core/PrefixPath.h"
#include "data/Project.h"
#include "data/PropItem.h"
#include "hud/SkillShortcut.h"
#include "item/Item.h"
#include "platform/scene/actions.h"
#include "platform/scene/menu_item.h"
#include "platform/scene/progress_timer.h"
#include "platform/scene/sprite.h"
#include "shell/Resolution.h"
#include "ui/Event.h"
#include "ui/FactoryControl.h"
#include "ui/MenuEx.h"

FRAME_INSTANCE_IMPLEMENT(CUIItemHotkeySet, CFrameLayer)

namespace {

using plat::core::Vec2;

// "icon/item/<icon number>.png" under the UI folder, as the platform names icons; -1 is the placeholder.
std::string IconPath(int iconNumber) {
    // Large enough for any int: the longest path, with a negative ten-digit number, takes 26 bytes
    // with its terminator.
    char file[48];
    std::snprintf(file, sizeof file, "icon/item/%d.png", iconNumber);
    return prj.MakeReplacePathWithDir(PrefixPath::gui, file, "icon");
}

// The item-table record a quick slot's shortcut names, or null.
PropItem* RecordOfSlot(int slot) {
    const CShortcut* shortcut = CShortcutManager::GetInstance()->GetAt(slot);
    // For this type m_nValue is the item's table index, as RegisterShortcut writes it; for other
    // types it must not be looked up here.
    if (shortcut->m_nType != CShortcut::SHORTCUT_ITEM) return nullptr;
    CPropItem* items = CPropItem::GetInstance();
    return items ? items->GetPropItem(shortcut->m_nValue) : nullptr;
}

} // namespace

bool CUIItemHotkeySet::Initialize(plat::scene::Node* parent, unsigned long value) {
    const Vec2 centre = g_uiResolution.GetCenter();
    // The dark backdrop over the whole screen, taking every touch outside the popup.
    const plat::core::Size backdrop(static_cast<float>(RES_DEVICE.width * 5),
                                    static_cast<float>(RES_DEVICE.height * 5));
    AddTouchLayer(backdrop, false, centre, Vec2(0.5f, 0.5f), 240, -1, plat::core::Color3B(0, 0, 0));
    // The result is only returned at the end; the rest of the popup is built even when the base
    // reports failure.
    const bool built = CFrameLayer::Initialize(parent, value);
    // Has to come before MakeItemBtn, which attaches the icons to these controls. A control that
    // is not found stays null and gets no icon.
    for (int i = 0; i < 3; ++i) m_pSlotControl[i] = GetControlAt(static_cast<unsigned>(kSlotControls[i]));
    m_pMenu = CMenuEx::create();
    m_pMenu->setPosition(Vec2(0, 0));
    m_pMenu->setAnchorPoint(Vec2(0, 0));
    addChild(m_pMenu);
    MakeItemBtn();
    // Placed at the corner given by the content size, which is read after the base has been
    // initialized.
    AddCloseButton(getContentSize().width, getContentSize().height, "");
    return built;
}

void CUIItemHotkeySet::MakeItemBtn() {
    for (int i = 0; i < 3; ++i) {
        PropItem* record = RecordOfSlot(kFirstSlot + i);
        plat::scene::Sprite* icon =
            CFactoryControl::MakeSprite(IconPath(record ? record->GetIconNumber() : -1), Vec2(0, 0), Vec2(0, 0));
        // A slot that holds no item (or one the table does not know) keeps an invisible placeholder.
        if (!icon) icon = plat::scene::Sprite::create();
        icon->setScale(1.0f);
        // Transparent instead of absent, so that RegisterShortcut can later give this same sprite
        // a texture and make it opaque.
        if (!record) icon->setOpacity(0);
        m_pSlotIcon[i] = icon;
        if (m_pSlotControl[i]) m_pSlotControl[i]->addChild(icon);
    }
}

void CUIItemHotkeySet::SetSelectedItem(CItem* item) {
    plat::scene::Node* place = GetControlAt(kItemPlace);
    // Without an item or its place the earlier selection stays as it was.
    if (!place || !item) return;
    // Both numbers are needed later: the id names this very item, the index its table record.
    m_nSelectedItemId = static_cast<int>(item->GetId());
    m_nSelectedItemIndex = item->GetIndex();
    const PropItem* record = item->GetProp();
    // The old button goes first, so choosing another item does not stack buttons in the same
    // place.
    if (m_pItemButton) m_pItemButton->removeFromParentAndCleanup(true);
    m_pItemButton = CFactoryControl::MakeButton3Image(this, IconPath(record ? record->GetIconNumber() : 0),
                                                      place->getPosition(), kItemButtonTag, 1, Vec2(0, 0));
    if (m_pItemButton) {
        m_pItemButton->setScale(1.0f);
        if (plat::scene::Node* pressed = m_pItemButton->getSelectedImage())
            pressed->setColor(plat::core::Color3B(200, 200, 200));
        m_pMenu->addChild(m_pItemButton);
    }
    if (auto* name = Control<CLabelControl>(kItemName)) {
        name->SetString(record ? record->GetNameString() : std::string());
        name->SetColor(plat::core::Color3B(255, 184, 47));
    }
}

// Returns whether the id was handled. Slot buttons are tried first because their handler needs a
// slot number, which the table's handlers do not take: the third button gives kFirstSlot + 2.
bool CUIItemHotkeySet::Dispatch(int id) {
    static const TapRow<CUIItemHotkeySet> kTaps[] = {
        {kItemPlace, &CUIItemHotkeySet::OnBnClickedSelectItemIconslot},
        {kItemName, &CUIItemHotkeySet::OnBnClickedSelectItemName},
        {kDescription, &CUIItemHotkeySet::OnBnClickedSelectQuickSkillDesc1},
    };
    // The three slot buttons, one an entry of kSlotControls, each put the item in its slot.
    for (int i = 0; i < 3; ++i)
        if (id == kSlotControls[i]) {
            OnBnClickedQuickItemSlot(kFirstSlot + i);
            return true;
        }
    return DispatchTap(this, id, kTaps);
}

bool CUIItemHotkeySet::OnControlEventHandler(CEvent* event) {
    return event && Dispatch(event->GetControlId());
}

void CUIItemHotkeySet::OnButtonClick(plat::core::Ref*, int id) {
    Dispatch(id);
}

void CUIItemHotkeySet::OnBnClickedQuickItemSlot(int slot) {
    // The shortcut is stored at once; the delay below only holds back the closing, which follows
    // even if nothing was registered.
    RegisterShortcut(slot);
    // Every touch is blocked until the popup closes.
    const plat::core::Size blocker(static_cast<float>(RES_DEVICE.width * 5), static_cast<float>(RES_DEVICE.height * 5));
    // Keeps a second slot from being tapped during the countdown, which would register the item
    // again and start another timer.
    AddTouchLayer(blocker, false, g_hudResolution.GetCenter(), Vec2(0.5f, 0.5f), 0, kBlockerTag,
                  plat::core::Color3B(0, 0, 0));
    // Made without a sprite, it serves as a clock: it runs from 100 to 0 in kCloseDelay, and only
    // then does the sequence call ProcessOver.
    plat::scene::ProgressTimer* countdown = plat::scene::ProgressTimer::create(nullptr);
    countdown->runAction(plat::scene::Sequence::create(
        plat::scene::ProgressFromTo::create(kCloseDelay, 100, 0),
        plat::scene::CallFuncN::create([this](plat::scene::Node* node) { ProcessOver(node); }), nullptr));
    addChild(countdown);
}

void CUIItemHotkeySet::RegisterShortcut(int slot) {
    // With no item chosen, or one with an id or index of 0 or less, the slot is left untouched.
    if (m_nSelectedItemId <= 0 || m_nSelectedItemIndex <= 0) return;
    CShortcut shortcut;
    shortcut.m_nType = CShortcut::SHORTCUT_ITEM;
    shortcut.m_nValue = m_nSelectedItemIndex;
    shortcut.m_dwItemId = static_cast<uint32_t>(m_nSelectedItemId);
    // The server hears the removal (331), the slot takes the item, then the server hears it (330).
    if (!CShortcutManager::GetInstance()->SetAt(slot, shortcut)) return;
    // Turns the slot number into an index into m_pSlotIcon, so kFirstSlot + 1 gives 1; the range
    // is checked before use.
    const int i = slot - kFirstSlot;
    // The record is read back from the slot after SetAt, so the icon shows what was really stored.
    if (PropItem* record = RecordOfSlot(slot); record && i >= 0 && i < 3 && m_pSlotIcon[i]) {
        // A temporary sprite that only supplies the texture and its rectangle; the icon already
        // attached to the slot control is kept and repainted.
        if (plat::scene::Sprite* icon =
                CFactoryControl::MakeSprite(IconPath(record->GetIconNumber()), Vec2(0, 0), Vec2(0, 0))) {
            m_pSlotIcon[i]->setTexture(icon->getTexture());
            m_pSlotIcon[i]->setTextureRect(icon->getTextureRect());
        }
        // Undoes the zero opacity MakeItemBtn gives a slot that was empty.
        m_pSlotIcon[i]->setOpacity(255);
    }
    // The panel is told after the slot has changed, and only if it exists.
    if (CSkillShortcut* panel = CSkillShortcut::GetInstance()) panel->UpdateShortcutItemBtn(slot);
}

// The end of the countdown started in OnBnClickedQuickItemSlot; the node passed in is the timer
// and is not needed.
void CUIItemHotkeySet::ProcessOver(plat::scene::Node*) {
    Delete();
}

void CUIItemHotkeySet::OnTouchClose(plat::core::Ref*) {
    Delete();
}

// ---- Installed by the floor list.
void InstallUIItemHotkeySet() {
    INSTALL_RTTI_CLASS(CUIItemHotkeySet);
}
