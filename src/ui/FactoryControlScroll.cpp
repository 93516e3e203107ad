#include "ui/FactoryControl.h"
#include "item/use/ItemControl.h"
#include "ui/controls/ScrollControl.h"

CScrollControl* CFactoryControl::MakeScrollControl(const plat::core::Vec2& position, const plat::core::Size& content,
                                                   const plat::core::Size& view, int direction, bool bar,
                                                   bool arrows, const plat::core::Color4B& colour) {
    CScrollControl* control = CScrollControl::create();
    if (!control) return nullptr;
    control->CreateScroll(position, content, view, direction, plat::core::Vec2(0, 0), colour);
    if (bar) control->CreateBar();
    if (arrows) control->CreateArrow();
    return control;
}

CInventoryControl* CFactoryControl::MakePanelInventory(const plat::core::Vec2& position, const plat::core::Size& content,
                                                       const plat::core::Size& view, int direction, bool,
                                                       const plat::core::Color4B& colour) {
    CInventoryControl* control = CInventoryControl::create();
    if (!control) return nullptr;
    control->CreateScroll(position, content, view, direction, plat::core::Vec2(0, 0), colour);
    return control;
}
