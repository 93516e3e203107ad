/*
 * Builds scroll controls and buttons in two steps: create yields a bare object, or null that is
 * passed on, and later calls fill it in. The scroll must be set up before its bar and arrows are
 * added, and a button gets its position and anchor only after its initialisation from a record.
 */
#include "ui/FactoryControl.h"
#include "ui/ButtonControl.h"
#include "ui/PropWnd.h"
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

CButtonControl* CFactoryControl::MakeButtonControl(CBaseControl* parent, const std::string& caption,
                                                   const std::string& image, const plat::core::Vec2& position, int id,
                                                   CScrollControl* scroll, const plat::core::Vec2& anchor, int font) {
    CButtonControl* button = CButtonControl::create();
    if (!button) return nullptr;
    // An empty caption becomes a single space, so the record never carries an empty one.
    CPropWndCtrl record(0, 0, 0, 0, id, caption.empty() ? " " : caption, image, 0);
    record.m_nFont = font;
    button->InitWithProp(&record, parent, scroll);
    button->setPosition(position);
    button->setAnchorPoint(anchor);
    return button;
}
