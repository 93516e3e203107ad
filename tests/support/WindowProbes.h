#pragma once
#include "platform/scene/sprite.h"
#include "ui/ButtonControl.h"
#include "ui/FrameLayer.h"

// What a test reads of a window's control by its id: whether it shows, whether its button takes
// presses, the width of its picture's frame (-1 for no picture). A missing window or control reads
// as hidden, disabled or -1.
namespace umbtest {

inline bool Shown(CFrameLayer* window, int id) {
    plat::scene::Node* node = window ? window->GetNodeAt(static_cast<unsigned>(id)) : nullptr;
    return node && node->isVisible();
}

inline bool Enabled(CFrameLayer* window, int id) {
    auto* button = window ? dynamic_cast<CButtonControl*>(window->GetNodeAt(static_cast<unsigned>(id))) : nullptr;
    return button && button->IsEnabled();
}

inline float PictureWidth(CFrameLayer* window, int id) {
    auto* picture = window ? dynamic_cast<plat::scene::Sprite*>(window->GetNodeAt(static_cast<unsigned>(id))) : nullptr;
    return picture ? picture->getTextureRect().size.width : -1;
}

} // namespace umbtest
