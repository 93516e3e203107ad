#include "hud/menus/WndLeftPane.h"

#include "hud/UIPartyMemberList.h"

FRAME_INSTANCE_IMPLEMENT(CWndLeftPane, CFrameLayer)
static const CFrameLayerFinder s_frameFinder(CWndLeftPane::kFrameId, "CWndLeftPane");

bool CWndLeftPane::Initialize(plat::scene::Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    if (CUIPartyMemberList* list = CUIPartyMemberList::create()) addChild(list, CUIPartyMemberList::kPaneZOrder);
    return built;
}
