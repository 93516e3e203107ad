/*
 * Builds a push button as a menu item inside a touch menu and passes its presses to the parent
 * control. InitWithProp must run first: it stores the parent and makes the item, and the later
 * calls for state, caption, touch area and images work through that item and do nothing without
 * it. A press reaches OnCommand, which plays the button's own feedback and then calls the parent's
 * OnCommand with the same sender. Touch priority and feedback scale live in the menu, which is
 * found through the item's parent.
 */
#include "ui/ButtonControl.h"

#include <new>

#include "core/LogText.h"
#include "core/StringUtil.h"
#include "platform/scene/create.h"
#include "platform/scene/font_definition.h"
#include "platform/scene/menu_item.h"
#include "platform/scene/sprite.h"
#include "ui/FactoryControl.h"
#include "ui/ItemMenu.h"
#include "ui/Label.h"
#include "ui/MenuEx.h"
#include "ui/NodeHelper.h"
#include "ui/RootLayer.h"
#include "ui/UIXmlManager.h"

using plat::core::Rect;
using plat::core::Size;
using plat::core::Vec2;

RTTI_IMPLEMENT(CButtonControl, CBaseControl, &CButtonControl::CreateObject, nullptr)

CRTTI* CButtonControl::CreateObject() {
    return new (std::nothrow) CButtonControl;
}

CButtonControl* CButtonControl::create() {
    return plat::scene::createWith<CButtonControl>([](CButtonControl* button) { return button->init(); });
}

bool CButtonControl::init() {
    const bool ok = CBaseControl::init();
    // Until InitWithProp sets a parent, OnCommand and OnCommandBegin return without doing
    // anything.
    m_pParent = nullptr;
    return ok;
}

void CButtonControl::InitWithProp(CPropWndCtrl* record, CBaseControl* parent, CScrollControl* scroll) {
    if (!record) return;
    CBaseControl::InitWithProp(record, parent);
    m_pParent = parent;
    setTag(record->m_nId);
    // The menu takes the touches. The layer itself would claim a touch wherever it lies, since the
    // inherited onTouchBegan does not test the position.
    setTouchEnabled(false);
    m_nTextAlign = record->m_nAlignH;

    const Size size(static_cast<float>(record->m_rect.Width()), static_cast<float>(record->m_rect.Height()));
    m_pItem = CFactoryControl::MakeStyleButton(this, *record, Vec2(0, 0), size, record->m_nId, Vec2(0, 0));
    if (m_pItem) {
        CMenuEx* menu = MakeItemMenu(m_pItem, scroll);
        if (menu) {
            menu->setPosition(0, 0);
            menu->setAnchorPoint(Vec2(0, 0));
            addChild(menu);
        } else {
            // Without a menu the item has no place in the tree, so the pointer is dropped and the
            // button behaves as one without an image.
            m_pItem = nullptr;
        }
    }
    // Both sides must be 0. An image of 120 by 48 gives the rectangle (0, 0, 120, 48), written to
    // the caller's record and, when the button reads a different one, to its own copy as well.
    if (m_pItem && record->m_rect.Width() == 0 && record->m_rect.Height() == 0) {
        const Size& image = m_pItem->getContentSize();
        const CTRect<tagRECTI, int> fitted(0, 0, static_cast<int>(image.width), static_cast<int>(image.height));
        record->m_rect = fitted;
        if (GetPropWndCtrl() != record) EditProp().m_rect = fitted;
        setContentSize(image);
    }
    // Text made only of blanks gets no label here.
    if (!TrimAll(record->m_strText).empty()) CreateLabel(record);
    const auto& grow = record->m_rcTouchGrow;
    if (grow.left != 0 || grow.top != 0 || grow.right != 0 || grow.bottom != 0)
        GrowTouchRectWithFRect(grow.left, grow.top, grow.right, grow.bottom);
    // This also clears a sound file set earlier, so a button with its own sound must set it after
    // InitWithProp.
    SetSoundIndex(kClickSound);
    // Has to follow the making of the item, because the enabled state is kept there.
    SetEnabled(!record->m_bDisabled);
}

CLabel* CButtonControl::CreateLabel(const CPropWndCtrl* record) {
    // The caption moves and scales with the item: without an item there is nothing to put it on.
    if (!record || !m_pItem) return nullptr;
    plat::scene::FontDefinition font;
    if (!FillFontDifinition(record, font)) {
        CLogText::LogMobile(plat::core::kWarn, "button %d: no font %d for its caption", record->m_nId, record->m_nFont);
        return nullptr;
    }
    int hAlign = static_cast<int>(font.alignment);
    // An alignment of 0 to 2 from the record replaces the font's; any other value leaves the
    // font's in force.
    if (m_nTextAlign >= 0 && m_nTextAlign <= 2) hAlign = m_nTextAlign;
    const std::string text = CUIXmlManager::GetInstance()->GetLangText(record->m_strText);
    CLabel* label =
        CFactoryControl::MakeLabel(text, Vec2(0, 0), font.fontName, static_cast<float>(font.fontSize), font.dimensions,
                                   hAlign, static_cast<int>(font.vertAlignment), true, true);
    if (!label) return nullptr;
    // The old caption goes only once the new one exists, so a failed rebuild leaves it showing.
    if (m_pLabel) m_pLabel->removeFromParentAndCleanup(true);
    m_pLabel = label;
    label->setAnchorPoint(Vec2(0, 0));
    SetFontStyles(label->GetLabel(), record);
    label->setPosition(ConvertMarginWithProp(label, record));
    m_pItem->addChild(label, 1);
    return label;
}

CLabel* CButtonControl::GetLabel() {
    // Makes a label even when the record's text is blank, which InitWithProp skips. After a
    // failure the answer is null and the next call tries again.
    if (!m_pLabel) CreateLabel(&Prop());
    return m_pLabel;
}

void CButtonControl::SetEnabled(bool enabled) {
    if (m_pItem) m_pItem->setEnabled(enabled);
}

bool CButtonControl::IsEnabled() const {
    return m_pItem && m_pItem->isEnabled();
}

void CButtonControl::OnCommandBegin(plat::core::Ref*) {
    if (m_pParent) TouchEffectBegin();
}

void CButtonControl::OnCommand(plat::core::Ref* sender) {
    if (!m_pParent) return;
    // The window's handler may delete the window and this button with it.
    retain();
    // The effect and the sound come before the parent's call, since its handler may take the
    // button out of the window.
    TouchEffect();
    if (CRootLayer* root = CRootLayer::PeekInstance()) root->TouchStopTimer(0.01f);
    SoundPlay();
    // The sender is still the item below this button, so the parent's search upwards finds the
    // button and uses its tag for the event.
    m_pParent->OnCommand(sender);
    release();
}

CMenuEx* CButtonControl::GetMenu() const {
    return m_pItem ? dynamic_cast<CMenuEx*>(m_pItem->getParent()) : nullptr;
}

void CButtonControl::setTouchPriority(int priority) {
    // The value goes to the menu alone and is lost when there is none; the getter then answers 0.
    if (CMenuEx* menu = GetMenu()) menu->setTouchPriority(priority);
}

int CButtonControl::getTouchPriority() const {
    CMenuEx* menu = GetMenu();
    return menu ? menu->getTouchPriority() : 0;
}

void CButtonControl::SetHapticEffectScale(float scale) {
    if (CMenuEx* menu = GetMenu()) menu->SetHapticEffectScale(scale);
}

float CButtonControl::GetHapticEffectScale() const {
    CMenuEx* menu = GetMenu();
    return menu ? menu->GetHapticEffectScale() : 0;
}

void CButtonControl::GrowTouchRectWithRate(float rate) {
    // The leading :: reaches the free function, whose name the member hides.
    if (m_pItem) ::GrowTouchRectWithRate(m_pItem, rate);
}

void CButtonControl::GrowTouchRectWithFRect(float left, float top, float right, float bottom) {
    if (m_pItem) ::GrowTouchRectWithFRect(m_pItem, left, top, right, bottom);
}

void CButtonControl::GrowTouchRectWithRect(int left, int top, int right, int bottom) {
    if (m_pItem) ::GrowTouchRectWithRect(m_pItem, left, top, right, bottom);
}

void CButtonControl::SetChange3ButtonImage(const char* file, int parts) {
    if (!file) return;
    // A sprite that could not be made is turned away by the checks of the other overload.
    SetChange3ButtonImage(CFactoryControl::MakeSprite(file, Vec2(0, 0), Vec2(0, 0)), parts);
}

void CButtonControl::SetChange3ButtonImage(plat::scene::Sprite* sprite, int parts) {
    plat::scene::MenuItemSprite* item = m_pItem;
    if (!item || !sprite || !sprite->getTexture() || (parts != 1 && parts != 3)) return;
    const Rect strip = sprite->getTextureRect();
    // A strip 300 wide at x 10 with 3 parts gives cells 100 wide at x 10, 110 and 210. With 1 part
    // each cell covers the whole strip.
    const float width = parts == 3 ? strip.size.width / 3.0f : strip.size.width;
    auto cell = [&](int index) {
        return plat::scene::Sprite::createWithTexture(
            sprite->getTexture(), Rect(strip.origin.x + (parts == 3 ? width * static_cast<float>(index) : 0),
                                       strip.origin.y, width, strip.size.height));
    };
    // Each state gets a new sprite on the shared texture; the sprite passed in only supplies the
    // texture and rectangle and is not added to the item.
    item->setNormalImage(cell(0));
    item->setSelectedImage(cell(1));
    item->setDisabledImage(cell(2));
}

void CButtonControl::ChangeNormalIamgeToDisabled() {
    plat::scene::MenuItemSprite* item = m_pItem;
    auto* disabled = item ? dynamic_cast<plat::scene::Sprite*>(item->getDisabledImage()) : nullptr;
    if (!disabled || !disabled->getTexture()) return;
    // The cut is made from the texture alone, so the disabled sprite's own rectangle plays no
    // part. If it fails, the normal image stays.
    if (plat::scene::Sprite* cut = CFactoryControl::MakeSpriteCut(disabled->getTexture(), 2, 3))
        item->setNormalImage(cut);
}

// ---- Installed by the floor list.
void InstallButtonControl() {
    INSTALL_RTTI_CLASS(CButtonControl);
}
