/*
 * Shows the worn item beside an open item tooltip without knowing how an item body is drawn.
 * SetTooltip hands the item to a fill hook set from outside, which builds the body at the spot
 * MakeCustomControl read from the layout. A second set of hooks tells whether an item tooltip is
 * open.
 */
#include "hud/HudWindows.h"

#include "controls/KeyReleasedManager.h"
#include "core/Registered.h"
#include "item/Item.h"
#include "ui/UIXmlManager.h"
#include "world/User2D.h"

// ---- the comparison window ------------------------------------------------------------------------------

FRAME_INSTANCE_IMPLEMENT(CWndTooltipEquip, CFrameLayer)

namespace {
// The hook sits in a function static, so it is ready whenever SetFillHook is first called. Until
// then it is null and SetTooltip shows no body.
CWndTooltipEquip::FillHook& Filler() {
    static CWndTooltipEquip::FillHook hook = nullptr;
    return hook;
}
} // namespace

void CWndTooltipEquip::SetFillHook(FillHook hook) {
    Filler() = hook;
}

IMPLEMENT_REGISTERED_SLOT(CWndTooltipEquip::ItemTooltipHooks, s_itemTooltip, CWndTooltipEquip::SetItemTooltipHooks)

namespace {
bool ItemTooltipOpen() {
    return s_itemTooltip.isOpen && s_itemTooltip.isOpen();
}
void TellItemTooltip() {
    if (ItemTooltipOpen() && s_itemTooltip.checkSetItemAndCreate) s_itemTooltip.checkSetItemAndCreate();
}
} // namespace

CWndTooltipEquip::~CWndTooltipEquip() {
    if (m_pInstance == this) m_pInstance = nullptr;
}

CPropWndFrame* CWndTooltipEquip::GetPropFromXML() {
    return CUIXmlManager::GetInstance()->GetPropXML(kLayoutFrame);
}

bool CWndTooltipEquip::Initialize(plat::scene::Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    if (ItemTooltipOpen()) FrameTouchBtnRemove();
    return built;
}

void CWndTooltipEquip::OnBnClickedClose() {
    TellItemTooltip();
    Delete();
}

void CWndTooltipEquip::OnTouchClose(plat::core::Ref* sender) {
    CFrameLayer::OnTouchClose(sender);
    TellItemTooltip();
}

plat::scene::Node* CWndTooltipEquip::MakeCustomControl(CPropWndCtrl* record) {
    // Layout records count down from the top, nodes up from the bottom. In a window 600 high, a
    // record with top 100 and height 40 gives y = 600 - 100 - 40 = 460.
    if (record && record->m_nId == kBodyAnchor)
        m_vBodyPos = plat::core::Vec2(static_cast<float>(record->m_rect.left),
                                      getContentSize().height - static_cast<float>(record->m_rect.top) -
                                          static_cast<float>(record->m_rect.Height()));
    return nullptr;
}

void CWndTooltipEquip::SetTooltip(int openKind, CItem* item, CFrameLayer* parent, CUser2D* owner) {
    if (!item) {
        Delete();
        return;
    }
    m_pItem = item;
    // The id is kept beside the pointer because FollowItem needs it once the pointer is out of
    // date.
    m_dwItemId = item->GetId();
    if (m_pBody) DeleteSubFrame(m_pBody);
    m_pBody = Filler() ? Filler()(this, openKind, item, parent, owner, m_vBodyPos) : nullptr;
}

CItem* CWndTooltipEquip::FollowItem() {
    CUser2D* player = CUser2D::GetActiveUser();
    m_pItem = player && m_dwItemId != 0 ? player->GetItem(m_dwItemId) : nullptr;
    return m_pItem;
}

// ---- Installed by the floor list.
void InstallHudWindows() {
    INSTALL_FRAME_WINDOW(CWndTooltipEquip, CWndTooltipEquip::kFrameId);
}
