/*
 * Turns elapsed time into a progress from 0 to 1 and applies it as opacity to child nodes found by
 * name. Only the previous state's name is kept; both states and the nodes are looked up again in
 * each update, so a state or node that no longer exists is skipped.
 */
#include "world/OverlapPhasingZone.h"

#include <algorithm>
#include <new>
#include <vector>

#include "platform/scene/node.h"
#include "world/Zone2D.h"
#include "world/ZoneLayer2D.h"

COverlapPhasingZone* COverlapPhasingZone::create(float duration, CZoneLayer2D* layer, const std::string& previous) {
    if (duration < 0) return nullptr;
    auto* action = new (std::nothrow) COverlapPhasingZone;
    if (!action) return nullptr;
    action->initWithDuration(duration);
    action->m_pLayer = layer;
    action->m_strPrevious = previous;
    action->autorelease();
    return action;
}

COverlapPhasingZone* COverlapPhasingZone::clone() const {
    return create(m_duration, m_pLayer, m_strPrevious);
}

// Not a backward fade: the target is whatever state is current, so the reverse is the same fade.
COverlapPhasingZone* COverlapPhasingZone::reverse() const {
    return create(m_duration, m_pLayer, m_strPrevious);
}

void COverlapPhasingZone::step(float dt) {
    if (m_bFirstStep) {
        m_bFirstStep = false;
        m_fTime = 0;
    } else {
        m_fTime += dt;
    }
    m_elapsed = m_fTime;
    // A zero duration goes straight to 1, which also avoids the division; the clamp makes the last
    // step exactly 1, the value update tests for.
    const float t = m_duration > 0 ? std::min(1.0f, std::max(0.0f, m_fTime / m_duration)) : 1.0f;
    update(t);
}

// Needs one step first, so even a zero duration applies its final opacities.
bool COverlapPhasingZone::isDone() const {
    return !m_bFirstStep && m_fTime >= m_duration;
}

void COverlapPhasingZone::update(float t) {
    CZone2D* zone = CZone2D::GetInstance();
    if (!zone || !m_pLayer || !m_pLayer->GetPhasingNode()) return;
    const CPhasingZone* before = zone->GetPhasingManager()->GetPhasingZone(m_strPrevious);
    const CPhasingZone* now = zone->GetPhasingManager()->GetPhasingZone(zone->GetCurrentPhasingZoneName());
    if (!before || !now) return;
    auto lists = [](const CPhasingZone* state, const std::string& name) {
        return std::find(state->m_layerNames.begin(), state->m_layerNames.end(), name) != state->m_layerNames.end();
    };
    plat::scene::Node* root = m_pLayer->GetPhasingNode();
    for (const std::string& name : before->m_layerNames) {
        if (lists(now, name)) continue;
        plat::scene::Node* node = root->getChildByName(name);
        if (!node) continue;
        // At t = 0.25 this gives 191 (191.25 truncated), while layers fading in get 63.
        node->setOpacity(static_cast<uint8_t>(static_cast<int>(255 - t * 255)));
        if (t == 1.0f && node->isVisible()) node->setVisible(false);
    }
    for (const std::string& name : now->m_layerNames) {
        if (lists(before, name)) continue;
        if (plat::scene::Node* node = root->getChildByName(name))
            node->setOpacity(static_cast<uint8_t>(static_cast<int>(t * 255)));
    }
}
