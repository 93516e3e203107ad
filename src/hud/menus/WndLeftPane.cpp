#include "hud/menus/WndLeftPane.h"

FRAME_INSTANCE_IMPLEMENT(CWndLeftPane, CFrameLayer)
static const CFrameLayerFinder s_frameFinder(CWndLeftPane::kFrameId, "CWndLeftPane");

bool CWndLeftPane::Initialize(plat::scene::Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    if (PartyListHook fill = m_pfnPartyList) fill(this);
    return built;
}
