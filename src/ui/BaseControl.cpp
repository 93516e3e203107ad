#include "ui/BaseControl.h"

#include <new>

#include "app/RootLayer.h"
#include "app/SoundPlayer.h"
#include "platform/scene/menu_item.h"
#include "ui/Badge.h"
#include "ui/Event.h"
#include "ui/MenuEx.h"

RTTI_IMPLEMENT(CBaseControl, CBaseUI, &CBaseControl::CreateObject, nullptr)

CRTTI* CBaseControl::CreateObject() {
    return new (std::nothrow) CBaseControl;
}

CBaseControl::CBaseControl() : m_propCtrl(0, 0, 0, 0, 0, "", "butt_default1_00.png", 5) {}

bool CBaseControl::init() {
    return CBaseUI::init();
}

void CBaseControl::InitWithProp(CPropWndCtrl* record, CBaseControl* parent) {
    if (!record) return;
    m_propCtrl.Copy(record);
    m_pPropWnd = &m_propCtrl;
    setContentSize(plat::core::Size(static_cast<float>(record->m_rect.Width()),
                                    static_cast<float>(record->m_rect.Height())));
    setTag(record->m_nId);
    SetPropPosition(record, parent);
    setVisible(record->m_bVisible);
    if (record->m_nBadgeMax != 0 && !m_pBadge) {
        m_pBadge = CBadge::create(record->m_strBadgeImage, getContentSize(),
                                  plat::core::Vec2(record->m_vBadgeRatio.x, record->m_vBadgeRatio.y),
                                  record->m_nBadgeType, record->m_nBadgeMax);
        if (m_pBadge) addChild(m_pBadge);
    }
}

void CBaseControl::SetPropPosition(CPropWndCtrl* record, CBaseControl* parent) {
    if (!record || !parent) return;
    const float height = parent->getContentSize().height;
    setPosition(plat::core::Vec2(static_cast<float>(record->m_rect.left),
                                 height - static_cast<float>(record->m_rect.top) -
                                     static_cast<float>(record->m_rect.Height())));
}

CBaseControl* FindControlAbove(plat::scene::Node* node) {
    for (plat::scene::Node* above = node ? node->getParent() : nullptr; above; above = above->getParent())
        if (auto* control = dynamic_cast<CBaseControl*>(above)) return control;
    return nullptr;
}

void CBaseControl::OnCommand(plat::core::Ref* sender) {
    if (CRootLayer* root = CRootLayer::PeekInstance()) root->TouchStopTimer(0.01f);
    auto* node = dynamic_cast<plat::scene::Node*>(sender);
    if (!node) return;
    // A handler may close the window this control sits in: keep this control until the routing ends.
    retain();
    bool handled = false;
    if (CBaseControl* control = FindControlAbove(node)) {
        CEvent event(control->getTag(), control, 0);
        handled = OnControlEventHandler(&event);
    }
    if (!handled) OnButtonClick(sender, node->getTag());
    release();
}

plat::scene::MenuItem* CBaseControl::AddTouchLayer(const plat::core::Size& size, bool,
                                                   const plat::core::Vec2& position,
                                                   const plat::core::Vec2& anchor, float opacity, int tag,
                                                   const plat::core::Color3B& colour) {
    CMenuEx* menu = CMenuEx::create();
    plat::scene::MenuItem* item = MakeFilledTouchItem([this](plat::core::Ref* sender) { OnCommand(sender); }, size,
                                                      position, anchor, opacity, tag, colour);
    if (!menu || !item) return nullptr;
    menu->setTag(tag);
    menu->addChild(item);
    addChild(menu);
    return item;
}

void CBaseControl::SoundPlay() {
    if (m_bSoundMute) return;
    CSoundPlayer* sound = CSoundPlayer::GetInstance();
    if (!sound) return;
    if (m_nSoundIndex > 0)
        sound->Play(m_nSoundIndex, 1.0f, false);
    else if (!m_strSoundFile.empty())
        sound->PlayWithFileName(m_strSoundFile, 1.0f, false);
}
