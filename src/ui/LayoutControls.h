#pragma once
#include "platform/core/geometry.h"
#include "ui/FrameLayer.h"

class CBaseControl;
class CPropWndCtrl;
class CScrollControl;

// The makers of the layout's control kinds that live above the UI bases (labels, lists, text boxes,
// scroll pages, progress and slide bars, scroll views, radio buttons and tabs, the value controls, item
// slots and the inventory grid), each registered by its kind from its own floor. A window building its
// layout makes a record's control through the maker of the record's kind; a maker adds what it makes
// to the window and returns it, null when it cannot be made.
using LayoutControlMaker = plat::scene::Node* (*)(CPropWndCtrl* record, CFrameLayer* window, CScrollControl* scroll,
                                                  const plat::core::Vec2& position);
// Radio buttons and tabs join a group: `leader` is the group's head so far (null before the first),
// which a record that starts a group replaces.
using LayoutGroupMaker = void (*)(CPropWndCtrl* record, CFrameLayer* window, CScrollControl* scroll,
                                  const plat::core::Vec2& position, CBaseControl*& leader);
void RegisterLayoutControl(int kind, LayoutControlMaker maker);
void RegisterLayoutGroup(int kind, LayoutGroupMaker maker);
// Null when no floor registered the kind.
LayoutControlMaker FindLayoutControl(int kind);
LayoutGroupMaker FindLayoutGroup(int kind);

// The maker of a control class that builds itself from its record under the window.
template <class T>
plat::scene::Node* MakeLayoutControlWithProp(CPropWndCtrl* record, CFrameLayer* window, CScrollControl*,
                                             const plat::core::Vec2&) {
    T* control = T::create();
    if (!control) return nullptr;
    control->InitWithProp(record, window);
    window->addChild(control);
    return control;
}
