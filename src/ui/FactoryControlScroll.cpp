/*
 * Passes requests for scroll controls and inventory grids to whichever makers are registered at
 * the time of the call. Until there are some, the result is null, so callers must test it.
 */
#include "ui/FactoryControl.h"
#include "ui/FactoryNodes.h"

CScrollControl* CFactoryControl::MakeScrollControl(const plat::core::Vec2& position, const plat::core::Size& content,
                                                   const plat::core::Size& view, int direction, bool bar, bool arrows,
                                                   const plat::core::Color4B& colour) {
    return GetFactoryControls().MakeScrollControl(position, content, view, direction, bar, arrows, colour);
}

// The unnamed bool has no effect; the item slots' maker has no parameter for it.
CInventoryControl* CFactoryControl::MakePanelInventory(const plat::core::Vec2& position,
                                                       const plat::core::Size& content, const plat::core::Size& view,
                                                       int direction, bool, const plat::core::Color4B& colour) {
    return GetFactoryItemSlots().MakePanelInventory(position, content, view, direction, colour);
}
