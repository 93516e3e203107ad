#include "system/WndSystem.h"

#include "controls/ScrollControl.h"
#include "controls/TabControl.h"
#include "platform/scene/layer.h"
#include "ui/CheckControl.h"
#include "ui/FrameLayerFinder.h"
#include "ui/PropWnd.h"
#include "ui/RootLayer.h"
#include "world/Zone2D.h"

FRAME_INSTANCE_IMPLEMENT(CWndSystem, CMainMenuFrameLayer)

namespace {
const struct {
    int tab;
    const char* page;
} kPages[] = {{CWndSystem::kTabAutoHunting, "CWndAutoHunting"},
              {1690, "CWndSystemTarget"},
              {1691, "CWndSystemSystemGamesetting"},
              {1692, "CWndSystemSystemUisetting"},
              {1693, "CWndSystemSystemGraphicsetting"},
              {1694, "CWndSystemSystemSoundsetting"},
              {CWndSystem::kTabAccount, "CWndSystemAccountSetting"}};
} // namespace

CWndSystem::CWndSystem() {
    if (CRootLayer* root = CRootLayer::PeekInstance()) {
        root->SetZoneVisible(false);
        m_bZoneHidden = true;
    }
}

CWndSystem::~CWndSystem() {
    // The pages go in tab order, the auto-hunting page first: going, it sends the hunt's options and the
    // option word; the others then store their options.
    for (const auto& p : kPages)
        if (auto* tab = Control<CTabControl>(p.tab)) tab->DeletePage();
    DeleteSubFrame();
    if (m_bZoneHidden)
        if (CRootLayer* root = CRootLayer::PeekInstance()) root->SetZoneVisible(true);
    if (m_pInstance == this) m_pInstance = nullptr;
}

plat::scene::Node* CWndSystem::MakeCustomControl(CPropWndCtrl* record) {
    if (record && record->m_nId == kPagePlace) m_vPageOrigin = GetControlPos(record);
    return nullptr;
}

bool CWndSystem::Initialize(plat::scene::Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    // The pages live on the page area's scrolling layer, at the page place; a layout without the page
    // area makes them sub-windows of this one.
    auto* scroll = Control<CScrollControl>(kPageArea);
    plat::scene::Node* pageParent = this;
    if (scroll && scroll->GetLayer()) {
        scroll->GetLayer()->setName(kPageLayerName);
        pageParent = scroll->GetLayer();
    } else {
        scroll = nullptr;
    }
    for (const auto& p : kPages)
        if (auto* tab = Control<CTabControl>(p.tab)) {
            tab->SetClassName(p.page, pageParent, m_vPageOrigin, true, scroll);
            if (p.tab == kTabAutoHunting) {
                m_pBaseTab = tab;
                SetBaseTabControl(tab);
            }
        }
    SetBeginTab();
    AlramUpdate();
    if (CZone2D* zone = CZone2D::GetInstance(); zone && zone->IsBibleWar())
        if (plat::scene::Node* account = GetNodeAt(kTabAccount)) account->setVisible(false);
    return built;
}

void CWndSystem::SetBeginTab() {
    if (m_pBaseTab) SelectTab(kTabAutoHunting);
}

void CWndSystem::UpdateCheckControlString(CCheckControl* check) {
    ShowOnOffCaption(check);
}

// ---- Installed by the floor list.
void InstallWndSystem() {
    INSTALL_FRAME_WINDOW(CWndSystem, CWndSystem::kFrameId);
}
