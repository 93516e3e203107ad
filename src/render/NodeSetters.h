#pragma once
#include "platform/scene/node.h"

// Setters for a node set anew every frame, mostly to what it already holds: each changes the node only
// for a value that differs, which leaves its transform, its quad and its place in its parent's draws
// as they were.
inline void SetOpacityOf(plat::scene::Node* node, uint8_t opacity) {
    if (node->getOpacity() != opacity) node->setOpacity(opacity);
}

inline void SetPositionOf(plat::scene::Node* node, const plat::core::Vec2& at) {
    if (node->getPosition() != at) node->setPosition(at);
}

inline void SetScaleOf(plat::scene::Node* node, float scale) {
    if (node->getScaleX() != scale || node->getScaleY() != scale) node->setScale(scale);
}

inline void SetAnchorOf(plat::scene::Node* node, const plat::core::Vec2& anchor) {
    if (node->getAnchorPoint() != anchor) node->setAnchorPoint(anchor);
}

inline void SetVisibleOf(plat::scene::Node* node, bool visible) {
    if (node->isVisible() != visible) node->setVisible(visible);
}
