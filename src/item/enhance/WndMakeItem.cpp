/*
 * Opens the recipe pane once the base layer has initialised; if that fails, no pane is opened.
 */
#include "item/enhance/WndMakeItem.h"

FRAME_INSTANCE_IMPLEMENT(CWndMakeItem, CFrameLayer)
static const CFrameLayerFinder s_frameFinder(1202, "CWndMakeItem");

bool CWndMakeItem::init() {
    if (!CFrameLayer::init()) return false;
    OPEN_UIFRAME("CWndMakingInfo");
    return true;
}
