/*
 * Draws the cinema bars as four gradient children and animates them from one scheduled callback.
 * FadeOut and FadeIn only set the starting opacities and the direction, then schedule UpdateBars
 * under a shared key; UpdateBars does the moving, writes the gradients and takes itself off the
 * schedule at the target. Clearing ends with the node leaving its parent, so a pointer to it may
 * be dead after that.
 */
#include "render/CinemaScreenEffect.h"

#include <algorithm>

#include "platform/scene/create.h"
#include "platform/scene/layer.h"
#include "render/WorldView.h"
#include "shell/Resolution.h"

// Two names for one node: create and ClearInstance write both together, so a new place that
// changes one must change the other.
CCinemaScreenEffect* CCinemaScreenEffect::m_pInstance = nullptr;
CCinemaScreenEffect* CCinemaScreenEffectInstance = nullptr;

namespace {
const char* const kUpdateKey = "CCinemaScreenEffect::UpdateBars";

// The low byte of the opacity taken as an unsigned number.
uint8_t OpacityByte(float opacity) {
    // Going through unsigned drops the fraction, so 160.7 gives 160.
    return static_cast<uint8_t>(static_cast<unsigned>(opacity) & 0xFF);
}
} // namespace

CCinemaScreenEffect* CCinemaScreenEffect::create() {
    CCinemaScreenEffect* node =
        plat::scene::createWith<CCinemaScreenEffect>([](CCinemaScreenEffect* n) { return n->init(); });
    m_pInstance = CCinemaScreenEffectInstance = node;
    return node;
}

void CCinemaScreenEffect::ClearInstance() {
    m_pInstance = nullptr;
    CCinemaScreenEffectInstance = nullptr;
}

bool CCinemaScreenEffect::init() {
    if (!plat::scene::Node::init()) return false;
    const float width = static_cast<float>(g_zoneResolution.GetWidth());
    const float height = static_cast<float>(g_zoneResolution.GetHeight());
    const float left = static_cast<float>(g_zoneResolution.GetLeft());
    const float bottom = static_cast<float>(g_zoneResolution.GetBottom());
    setContentSize(plat::core::Size(width, height));
    // Top outer, top inner, bottom outer, bottom inner: the opacity tables in UpdateBars use the
    // same order. With a bottom of 0 and a height of 720 the y values are 680, 640, 0 and 40.
    const plat::core::Vec2 places[4] = {
        {left, bottom + height - kBand},
        {left, bottom + height - 2 * kBand},
        {left, bottom},
        {left, bottom + kBand},
    };
    const plat::core::Color4B clear(0, 0, 0, 0);
    for (int i = 0; i < 4; ++i) {
        m_pBars[i] = plat::scene::LayerGradient::create(clear, clear);
        if (!m_pBars[i]) return false;
        m_pBars[i]->setContentSize(plat::core::Size(width, kBand));
        m_pBars[i]->setPosition(places[i]);
        addChild(m_pBars[i]);
    }
    return true;
}

void CCinemaScreenEffect::FadeOut() {
    m_fOuter = m_fMiddle = m_fInner = 0.0f;
    m_nDarkening = 1;
    // A callback still running from an earlier fade is kept and simply follows the new direction.
    if (!isScheduled(kUpdateKey)) schedule([this](float dt) { UpdateBars(dt); }, kUpdateKey);
}

void CCinemaScreenEffect::FadeIn() {
    // Clearing starts from full darkness, even when a FadeOut had not reached it yet.
    m_fOuter = kOuterMax;
    m_fMiddle = kMiddleMax;
    m_fInner = 0.0f;
    m_nDarkening = 0;
    if (!isScheduled(kUpdateKey)) schedule([this](float dt) { UpdateBars(dt); }, kUpdateKey);
}

bool CCinemaScreenEffect::IsUpdating() const {
    return isScheduled(kUpdateKey);
}

void CCinemaScreenEffect::UpdateBars(float dt) {
    // The callback stays scheduled here, so the fade pauses and goes on from the same opacities
    // once there is a mover.
    if (!WorldView().HasActiveMover()) return;
    if (m_nDarkening) {
        // A dt of 0.1 adds 70, so the outer value needs 0.3 seconds and the middle one about 0.23.
        m_fOuter = std::min(m_fOuter + kRate * dt, kOuterMax);
        m_fMiddle = std::min(m_fMiddle + kRate * dt, kMiddleMax);
    } else {
        m_fOuter = std::max(m_fOuter - kRate * dt, 0.0f);
        m_fMiddle = std::max(m_fMiddle - kRate * dt, 0.0f);
        setLocalZOrder(1000);
    }
    m_fInner = 0.0f;
    // Each gradient runs from its start (top edge) to its end (bottom edge).
    const float starts[4] = {m_fOuter, m_fMiddle, m_fMiddle, m_fInner};
    const float ends[4] = {m_fMiddle, m_fInner, m_fOuter, m_fMiddle};
    for (int i = 0; i < 4; ++i) {
        m_pBars[i]->setStartOpacity(OpacityByte(starts[i]));
        m_pBars[i]->setEndOpacity(OpacityByte(ends[i]));
    }
    if (m_nDarkening) {
        // std::min returns the limit itself, so these comparisons are met exactly; the slower
        // outer value decides when the fade ends.
        if (m_fOuter >= kOuterMax && m_fMiddle >= kMiddleMax) unschedule(kUpdateKey);
    } else if (m_fOuter <= 0.0f && m_fMiddle <= 0.0f) {
        unschedule(kUpdateKey);
        removeFromParentAndCleanup(true); // may free this node: nothing after it
    }
}

CCinemaScreenEffect::~CCinemaScreenEffect() {
    unschedule(kUpdateKey);
    // A newer node may have taken over the pointers, and the end of an older one must not clear
    // them.
    if (m_pInstance == this) ClearInstance();
}
