/*
 * Shows the selected target's buffs as a strip of icons that the target bar hosts. The bar builds
 * and refreshes the display through a small link object, while OnUpdate copies the buff list into
 * the strip. OnUpdate and Refresh each ask the zone for the current selection, so no target
 * pointer is kept between calls.
 */
#include "menus/TargetBuffDisplay.h"

#include "hud/TargetStatusBar.h"
#include "menus/WndBuffDisplay.h"
#include "platform/core/ref.h"
#include "world/Buff.h"
#include "world/Ctrl2D.h"
#include "world/User2D.h"
#include "world/Zone2D.h"

CWndTargetBuffDisplay* CWndTargetBuffDisplay::m_pInstance = nullptr;

namespace {
TargetBibleBuffs g_pBibleBuffs = nullptr;
} // namespace

void SetTargetBibleBuffs(TargetBibleBuffs apply) {
    g_pBibleBuffs = apply;
}

CWndTargetBuffDisplay* CWndTargetBuffDisplay::create() {
    CWndTargetBuffDisplay* display = plat::core::createAutoreleased<CWndTargetBuffDisplay>();
    m_pInstance = display;
    return display;
}

CWndTargetBuffDisplay::~CWndTargetBuffDisplay() {
    // A newer display may already have taken the pointer in create(), so an older one clears it
    // only while it is its own.
    if (m_pInstance == this) m_pInstance = nullptr;
}

bool CWndTargetBuffDisplay::init() {
    if (!CBaseControl::init()) return false;
    m_pStrip = CPanelBuff::create();
    if (m_pStrip) {
        m_pStrip->setPosition(-25, 0);
        addChild(m_pStrip);
        m_pStrip->SetShowRowNum(6);
        m_pStrip->SetShowColNum(3);
    }
    return true;
}

void CWndTargetBuffDisplay::OnUpdate(float) {
    CCtrl2D* target = CZone2D::GetSelectObj();
    CBuff* buff = target ? target->GetBuff() : nullptr;
    // Returning here leaves the strip as it stands; Refresh is what empties it when the selection
    // changes.
    if (!buff || !m_pStrip) return;
    m_pStrip->SetBuffVector(buff);
    m_pStrip->OnUpdate(0);
}

void CWndTargetBuffDisplay::Refresh() {
    if (m_pStrip) m_pStrip->Refresh();
    CCtrl2D* target = CZone2D::GetSelectObj();
    if (!target || !target->GetBuff() || !target->IsPlayer()) return;
    auto* player = dynamic_cast<CUser2D*>(target);
    // Runs after the strip's refresh, so buffs added here are picked up by the next OnUpdate.
    if (player && g_pBibleBuffs) g_pBibleBuffs(player);
}

void CWndTargetBuffDisplay::DeleteBuffItem(int kind, uint64_t key) {
    if (m_pStrip) m_pStrip->DeleteBuffItem(kind, key);
}

void CWndTargetBuffDisplay::UpdateBuffItem(float seconds, int kind, uint64_t key) {
    if (m_pStrip) m_pStrip->UpdateBuffIcon(seconds, kind, key);
}

namespace {
// The target bar makes the display and tells it of a new selection.
struct CTargetBuffStripLink final : ITargetBuffStrip {
    plat::scene::Node* Make() override { return CWndTargetBuffDisplay::create(); }
    void Refresh() override {
        // Looked up on each call, so a refresh before Make or after the display's end does
        // nothing.
        if (CWndTargetBuffDisplay* display = CWndTargetBuffDisplay::GetInstance()) display->Refresh();
    }
};

} // namespace

// ---- Installed by the floor list.
void InstallTargetBuffDisplay() {
    {
        // Static, because the target bar keeps using the address after this function returns.
        static CTargetBuffStripLink link;
        SetTargetBuffStrip(&link);
    }
}
