/*
 * Runs a menu whose buttons come from a table of content families. The constructor hides the zone
 * and the destructor shows it again; in between, Initialize greys out closed families and a press
 * runs through OnControlEventHandler to OpenFamily.
 */
#include "dungeon/WndContentMenu.h"

#include "data/ContentsOpenMgr.h"
#include "ui/ButtonControl.h"
#include "ui/Event.h"
#include "ui/RootLayer.h"

namespace {
void ZoneVisible(bool show) {
    if (CRootLayer* root = CRootLayer::PeekInstance()) root->SetZoneVisible(show);
}
} // namespace

// Keeps the pointer, not a copy, so the family table must outlive the window.
CWndContentMenu::CWndContentMenu(const Family* families, size_t count) : m_pFamilies(families), m_nFamilies(count) {
    ZoneVisible(false);
}

CWndContentMenu::~CWndContentMenu() {
    ZoneVisible(true);
}

bool CWndContentMenu::Initialize(plat::scene::Node* parent, unsigned long arg) {
    const bool built = CFrameLayer::Initialize(parent, arg);
    CContentsOpenMgr* contents = CContentsOpenMgr::GetInstance();
    for (size_t i = 0; i < m_nFamilies; ++i)
        if (contents && !contents->IsOpen(m_pFamilies[i].contentIndex, false))
            if (auto* button = Control<CButtonControl>(m_pFamilies[i].buttonId)) button->ChangeNormalIamgeToDisabled();
    return built;
}

bool CWndContentMenu::OnControlEventHandler(CEvent* event) {
    if (!event) return false;
    for (size_t i = 0; i < m_nFamilies; ++i)
        if (event->GetControlId() == m_pFamilies[i].buttonId) {
            OpenFamily(m_pFamilies[i]);
            return true;
        }
    return false;
}

// Without a contents manager the family counts as open, as in Initialize. The content is checked
// again here because a greyed button still delivers its press.
void CWndContentMenu::OpenFamily(const Family& family) {
    CContentsOpenMgr* contents = CContentsOpenMgr::GetInstance();
    if (contents && !contents->IsOpen(family.contentIndex, true)) return;
    CFrameLayer::CreateSubFrame(family.windowClass, this, true);
}
