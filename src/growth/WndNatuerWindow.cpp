/*
 * Runs a small framed window whose single page tab chooses a child page. MakeCustomControl stores
 * where the inner layer goes, and Initialize then makes that layer, looks up the tab control and
 * selects the first tab. A tab choice ends in AddChildTab, which changes the current tab id and
 * its page together.
 */
#include "growth/WndNatuerWindow.h"

#include "controls/TabControl.h"
#include "platform/scene/layer.h"

FRAME_INSTANCE_IMPLEMENT(CWndNatuerWindow, CFrameLayer)

CWndNatuerWindow::~CWndNatuerWindow() {
    if (m_pInstance == this) ClearInstance();
}

// In a window 640 high, an entry with top 100 and height 40 is stored with y 500, its bottom edge.
plat::scene::Node* CWndNatuerWindow::MakeCustomControl(CPropWndCtrl* record) {
    // Layout rectangles count from the top, the window from the bottom.
    if (record && record->m_nId == kLayerPlace)
        m_vLayerPlace = plat::core::Vec2(static_cast<float>(record->m_rect.left),
                                         getContentSize().height - static_cast<float>(record->m_rect.top) -
                                             static_cast<float>(record->m_rect.Height()));
    return nullptr;
}

bool CWndNatuerWindow::Initialize(plat::scene::Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    m_pLayer = plat::scene::Layer::create();
    if (m_pLayer) {
        m_pLayer->setAnchorPoint(plat::core::Vec2(0, 0));
        m_pLayer->setPosition(m_vLayerPlace);
        addChild(m_pLayer, 3);
    }
    // Looked up before SetBeginTab, which passes over a null m_pTab and would leave the tab button
    // unmarked.
    m_pTab = Control<CTabControl>(kTab);
    SetBeginTab();
    UpdateAlrm();
    return built;
}

void CWndNatuerWindow::SetBeginTab() {
    if (m_pTab) m_pTab->CheckBtnState(kTab);
    SetCurrentTapLayer(kTab);
}

void CWndNatuerWindow::SetCurrentTapLayer(int tabId) {
    if (m_pTab) m_pTab->CheckBtnState(tabId);
    AddChildTab(tabId);
}

void CWndNatuerWindow::AddChildTab(int tabId) {
    // A repeat of the current tab changes nothing; m_nCurrentTab starts at -1, so the first call
    // gets through.
    if (tabId == m_nCurrentTab) return;
    ClearTab();
    auto* tab = Control<CTabControl>(tabId);
    m_pCurrentTabWindow = tab ? tab->GetFrameLayer() : nullptr;
    m_nCurrentTab = tabId;
}

void CWndNatuerWindow::OnButtonClick(plat::core::Ref*, int id) {
    static const TapRow<CWndNatuerWindow> kTaps[] = {
        {kHelp, &CWndNatuerWindow::OnClickedHelp},
        {kTab, &CWndNatuerWindow::OnBnClickedTab3},
    };
    CEvent event(id);
    DispatchTap(this, &event, kTaps);
}

void CWndNatuerWindow::OnTouchClose(plat::core::Ref* sender) {
    ClearTab();
    CFrameLayer::OnTouchClose(sender);
}

// ---- Installed by the floor list.
void InstallWndNatuerWindow() {
    INSTALL_FRAME_WINDOW(CWndNatuerWindow, CWndNatuerWindow::kFrameId);
}
