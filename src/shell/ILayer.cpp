/*
 * Builds a touch-enabled layer and can attach it to a parent.
 */
#include "shell/ILayer.h"

#include "platform/core/ref.h"

ILayer* ILayer::create() {
    return plat::core::createAutoreleased<ILayer>();
}

bool ILayer::init() {
    if (!Layer::init()) return false;
    m_bFlag = false;
    setTouchEnabled(true);
    return true;
}

void ILayer::MakeLayer(plat::scene::Layer* parent, ILayer** out) {
    ILayer* layer = create();
    // Written on failure too, so the caller reads null, not a stale pointer.
    if (out) *out = layer;
    if (layer && parent) parent->addChild(layer);
}
