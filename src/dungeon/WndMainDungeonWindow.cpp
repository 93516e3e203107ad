#include "dungeon/WndMainDungeonWindow.h"

#include "data/ContentsOpenMgr.h"
#include "item/windows/ItemTooltip.h"
#include "ui/ButtonControl.h"
#include "ui/Event.h"
#include "ui/RootLayer.h"

FRAME_INSTANCE_IMPLEMENT(CWndMainDungeonWindow, CFrameLayer)
static const CFrameLayerFinder s_frameFinder(CWndMainDungeonWindow::kFrameId, "CWndMainDungeonWindow");

namespace {
void ZoneVisible(bool show) {
    if (CRootLayer* root = CRootLayer::PeekInstance()) root->SetZoneVisible(show);
}
} // namespace

CWndMainDungeonWindow::CWndMainDungeonWindow() {
    ZoneVisible(false);
}

CWndMainDungeonWindow::~CWndMainDungeonWindow() {
    if (m_pInstance == this) ClearInstance();
    ZoneVisible(true);
    if (CWndItemTooltip* tooltip = CWndItemTooltip::GetInstance()) tooltip->Delete();
}

bool CWndMainDungeonWindow::Initialize(plat::scene::Node* parent, unsigned long arg) {
    const bool built = CFrameLayer::Initialize(parent, arg);
    CContentsOpenMgr* contents = CContentsOpenMgr::GetInstance();
    for (const Family& family : kFamilies)
        if (contents && !contents->IsOpen(family.contentIndex, false))
            if (auto* button = dynamic_cast<CButtonControl*>(GetNodeAt(static_cast<unsigned>(family.buttonId))))
                button->ChangeNormalIamgeToDisabled();
    return built;
}

bool CWndMainDungeonWindow::OnControlEventHandler(CEvent* event) {
    if (!event) return false;
    switch (event->GetControlId()) {
    case 1043: OnButton_Button1(); return true;
    case 1054: OnButton_Button2(); return true;
    case 1055: OnButton_Button3(); return true;
    default: return false;
    }
}

void CWndMainDungeonWindow::OpenFamily(const Family& family) {
    CContentsOpenMgr* contents = CContentsOpenMgr::GetInstance();
    if (contents && !contents->IsOpen(family.contentIndex, true)) return;
    CFrameLayer::CreateSubFrame(family.windowClass, this, true);
}
