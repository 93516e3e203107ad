#pragma once
#include <string>

#include "controls/LabelControl.h"
#include "ui/FrameLayer.h"

// Small steps the item windows take on their layout's controls by id; a missing control is skipped.
namespace itemwnd {

inline void Show(CFrameLayer* window, int id, bool shown) {
    if (plat::scene::Node* node = window->GetNodeAt(static_cast<unsigned>(id))) node->setVisible(shown);
}

inline bool IsShown(CFrameLayer* window, int id) {
    plat::scene::Node* node = window->GetNodeAt(static_cast<unsigned>(id));
    return node && node->isVisible();
}

inline void Enable(CFrameLayer* window, int id, bool enabled) {
    if (auto* control = window->Control<CBaseControl>(id)) control->SetEnabled(enabled);
}

inline CLabelControl* LabelAt(CFrameLayer* window, int id) {
    return window->Control<CLabelControl>(id);
}

inline void SetLabel(CFrameLayer* window, int id, const std::string& text) {
    if (CLabelControl* label = LabelAt(window, id)) label->SetString(text);
}

// A layout placeholder's bottom-left corner in the window's bottom-up space.
inline plat::core::Vec2 Corner(const CFrameLayer* window, const CPropWndCtrl* record) {
    return plat::core::Vec2(static_cast<float>(record->m_rect.left), window->getContentSize().height -
                                                                         static_cast<float>(record->m_rect.top) -
                                                                         static_cast<float>(record->m_rect.Height()));
}

} // namespace itemwnd
