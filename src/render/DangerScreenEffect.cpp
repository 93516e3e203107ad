/*
 * Creates the warning layer and publishes it through two static pointers, which create and
 * ClearInstance write together. The destructor clears them only while m_pInstance still names this
 * layer, so an older layer's end leaves a newer one registered.
 */
#include "render/DangerScreenEffect.h"

#include "platform/scene/create.h"

CDangerScreenEffect* CDangerScreenEffect::m_pInstance = nullptr;
CDangerScreenEffect* CDangerScreenEffectInstance = nullptr;

CDangerScreenEffect* CDangerScreenEffect::create() {
    CDangerScreenEffect* layer =
        plat::scene::createWith<CDangerScreenEffect>([](CDangerScreenEffect* l) { return l->init(); });
    m_pInstance = CDangerScreenEffectInstance = layer;
    return layer;
}

void CDangerScreenEffect::ClearInstance() {
    m_pInstance = nullptr;
    CDangerScreenEffectInstance = nullptr;
}

bool CDangerScreenEffect::init() {
    return plat::scene::Layer::init();
}

CDangerScreenEffect::~CDangerScreenEffect() {
    if (m_pInstance == this) ClearInstance();
}
