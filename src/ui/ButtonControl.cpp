#include "ui/ButtonControl.h"

#include <algorithm>
#include <new>

#include "app/RootLayer.h"
#include "core/LogText.h"
#include "edition/PrefixPath.h"
#include "platform/scene/create.h"
#include "platform/scene/font_definition.h"
#include "platform/scene/menu_item.h"
#include "resource/ResourcePath.h"
#include "ui/FactoryControl.h"
#include "ui/MenuEx.h"
#include "ui/NodeHelper.h"
#include "ui/UIXmlManager.h"
#include "ui/controls/Label.h"

RTTI_IMPLEMENT(CButtonControl, CBaseControl, &CButtonControl::CreateObject, nullptr)

CRTTI* CButtonControl::CreateObject() {
    return new (std::nothrow) CButtonControl;
}

CButtonControl* CButtonControl::create() {
    return plat::scene::createWith<CButtonControl>([](CButtonControl* button) { return button->init(); });
}

bool CButtonControl::init() {
    if (!CBaseControl::init()) return false;
    m_pParent = nullptr;
    return true;
}

void CButtonControl::InitWithProp(CPropWndCtrl* record, CBaseControl* parent, CScrollControl*) {
    if (!record) return;
    CBaseControl::InitWithProp(record, parent);
    m_pParent = parent;
    setTag(record->m_nId);
    setTouchEnabled(false);
    m_nTextAlign = record->m_nAlignH;

    const plat::core::Size size(static_cast<float>(record->m_rect.Width()), static_cast<float>(record->m_rect.Height()));
    m_pItem = CFactoryControl::MakeStyleButton(this, MakePathWithDir(PrefixPath::gui, record->m_strImage),
                                               plat::core::Vec2(0, 0), size, record->m_nImageStyle,
                                               record->m_nImageCount, record->m_nId, plat::core::Vec2(0, 0));
    if (m_pItem) {
        m_pMenu = CMenuEx::create();
        if (m_pMenu) {
            m_pMenu->addChild(m_pItem);
            addChild(m_pMenu);
        } else {
            m_pItem = nullptr;
        }
    }
    if (m_pItem && record->m_rect.Width() == 0 && record->m_rect.Height() == 0) {
        const plat::core::Size& item = m_pItem->getContentSize();
        const int width = static_cast<int>(item.width);
        const int height = static_cast<int>(item.height);
        record->m_rect.SetRect(0, 0, width, height);
        m_propCtrl.m_rect.SetRect(0, 0, width, height);
        setContentSize(plat::core::Size(static_cast<float>(width), static_cast<float>(height)));
    }
    std::string caption = record->m_strText;
    caption.erase(std::remove(caption.begin(), caption.end(), ' '), caption.end());
    if (!caption.empty()) CreateLabel(record);
    const auto& grow = record->m_rcTouchGrow;
    if (m_pItem && (grow.left != 0 || grow.top != 0 || grow.right != 0 || grow.bottom != 0))
        GrowTouchRectWithFRect(m_pItem, grow.left, grow.top, grow.right, grow.bottom);
    SetSoundIndex(140);
    SetEnabled(!record->m_bDisabled);
}

CLabel* CButtonControl::CreateLabel(CPropWndCtrl* record) {
    if (!record) return nullptr;
    plat::scene::FontDefinition font;
    if (!FillFontDifinition(record, font)) {
        CLogText::LogMobile(5, "button %d: the language has no font %d for its caption", record->m_nId,
                            record->m_nFont);
        return nullptr;
    }
    switch (m_nTextAlign) {
    case 0: font.alignment = plat::scene::TextHAlignment::LEFT; break;
    case 1: font.alignment = plat::scene::TextHAlignment::CENTER; break;
    case 2: font.alignment = plat::scene::TextHAlignment::RIGHT; break;
    default: break;
    }
    const std::string text = CUIXmlManager::GetInstance()->GetLangText(record->m_strText);
    CLabel* label = CFactoryControl::MakeLabel(text, plat::core::Vec2(0, 0), font.fontName,
                                               static_cast<float>(font.fontSize), font.dimensions,
                                               static_cast<int>(font.alignment), static_cast<int>(font.vertAlignment),
                                               true, true);
    if (!label) return nullptr;
    label->setAnchorPoint(plat::core::Vec2(0, 0));
    SetFontStyles(label, record);
    label->setPosition(ConvertMarginWithProp(label, record));
    if (m_pItem)
        m_pItem->addChild(label, 1);
    else
        addChild(label, 1);
    m_pLabel = label;
    return label;
}

CLabel* CButtonControl::GetLabel() {
    if (!m_pLabel) CreateLabel(&m_propCtrl);
    return m_pLabel;
}

void CButtonControl::SetEnabled(bool enabled) {
    if (m_pItem) m_pItem->setEnabled(enabled);
}

bool CButtonControl::IsEnabled() const {
    return m_pItem && m_pItem->isEnabled();
}

void CButtonControl::OnCommandBegin(plat::core::Ref*) {
    // The touch-begin effect comes with the control's touch effects.
}

void CButtonControl::OnCommand(plat::core::Ref* sender) {
    if (!m_pParent) return;
    if (CRootLayer* root = CRootLayer::PeekInstance()) root->TouchStopTimer(0.01f);
    SoundPlay();
    // The parent's handler may close the window and this button with it: nothing of it is used after.
    m_pParent->OnCommand(sender);
}

void CButtonControl::setTouchPriority(int priority) {
    if (m_pMenu) m_pMenu->setTouchPriority(priority);
}

int CButtonControl::getTouchPriority() const {
    return m_pMenu ? m_pMenu->getTouchPriority() : CBaseControl::getTouchPriority();
}
