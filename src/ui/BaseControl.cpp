#include "ui/BaseControl.h"

#include <new>

#include "ui/Badge.h"

RTTI_IMPLEMENT(CBaseControl, CBaseUI, &CBaseControl::CreateObject, nullptr)

CRTTI* CBaseControl::CreateObject() {
    return new (std::nothrow) CBaseControl;
}

CBaseControl::CBaseControl() : m_PropWndCtrl(0, 0, 0, 0, 0, "", "butt_default1_00.png", 5) {}

void CBaseControl::InitWithProp(CPropWndCtrl* record, CBaseControl* parent) {
    if (!record) return;
    m_PropWndCtrl.Copy(record);
    m_pPropWndBase = &m_PropWndCtrl;
    const CTRect<tagRECTI, int>& rect = m_PropWndCtrl.m_rect;
    setContentSize(plat::core::Size(static_cast<float>(rect.Width()), static_cast<float>(rect.Height())));
    setTag(m_PropWndCtrl.m_nId);
    SetPropPosition(&m_PropWndCtrl, parent);
    setVisible(m_PropWndCtrl.m_bVisible);
    if (m_PropWndCtrl.m_nBadgeMax != 0 && !m_pBadge) {
        const plat::core::Vec2 ratio(m_PropWndCtrl.m_vBadgeRatio.x, m_PropWndCtrl.m_vBadgeRatio.y);
        m_pBadge = CBadge::create(m_PropWndCtrl.m_strBadgeImage, getContentSize(), ratio, m_PropWndCtrl.m_nBadgeType,
                                  m_PropWndCtrl.m_nBadgeMax);
        if (m_pBadge) addChild(m_pBadge);
    }
}

void CBaseControl::SetPropPosition(CPropWndCtrl* record, CBaseControl* parent) {
    if (!record || !parent) return;
    const CTRect<tagRECTI, int>& rect = record->m_rect;
    const float parentHeight = parent->getContentSize().height;
    setPosition(static_cast<float>(rect.left), parentHeight - static_cast<float>(rect.top) - static_cast<float>(rect.Height()));
}
