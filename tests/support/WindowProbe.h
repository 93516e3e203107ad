#pragma once
// What a window's controls show, read as the tests check them: a missing control or box reads as a
// text in angle brackets that no layout holds, a missing window or control as hidden, disabled or -1.
#include <cstdint>
#include <string>

#include "controls/LabelControl.h"
#include "platform/scene/sprite.h"
#include "ui/ButtonControl.h"
#include "ui/FrameLayer.h"
#include "ui/Label.h"
#include "ui/WndAlert.h"

namespace umbtest {

inline std::string ButtonCaption(CFrameLayer* window, int id) {
    auto* button = dynamic_cast<CButtonControl*>(window->GetNodeAt(static_cast<unsigned>(id)));
    CLabel* label = button ? button->GetLabel() : nullptr;
    return label ? label->getString() : "<no caption>";
}

inline bool ButtonEnabled(CFrameLayer* window, int id) {
    auto* button = window ? dynamic_cast<CButtonControl*>(window->GetNodeAt(static_cast<unsigned>(id))) : nullptr;
    return button && button->IsEnabled();
}

inline std::string LabelControlText(CFrameLayer* window, int id) {
    auto* label = dynamic_cast<CLabelControl*>(window->GetNodeAt(static_cast<unsigned>(id)));
    return label ? label->GetString() : "<no label>";
}

inline bool NodeVisible(CFrameLayer* window, int id) {
    plat::scene::Node* node = window ? window->GetNodeAt(static_cast<unsigned>(id)) : nullptr;
    return node && node->isVisible();
}

// The width of the frame a picture control shows.
inline float PictureWidth(CFrameLayer* window, int id) {
    auto* picture = window ? dynamic_cast<plat::scene::Sprite*>(window->GetNodeAt(static_cast<unsigned>(id))) : nullptr;
    return picture ? picture->getTextureRect().size.width : -1;
}

// The serial of a window or node, 0 for none: a window opened anew is told from the one it replaces by
// this, as the new one may be given the freed one's address.
inline uint64_t SerialOf(const plat::core::Ref* object) {
    return object ? object->serial() : 0;
}

// The open message box's text.
inline std::string AlertText() {
    CWndAlert* alert = CWndAlert::GetInstance();
    return alert ? alert->GetText() : "<no message box>";
}

} // namespace umbtest
