/*
 * Bends the zone's background grid into a shock wave for a short time and then takes the grid away
 * again. SetShockWaveEffect() is the way in: it checks that a wave may start, runs a CShockWave on
 * the grid node and schedules EndShockWaveEffect() on the manager itself. The busy flag spans the
 * time between the two and keeps waves from overlapping.
 */
#include "render/ShockWave.h"

#include <cmath>
#include <cstring>

#include "edition/TargetPlatform.h"
#include "platform/scene/actions.h"
#include "platform/scene/create.h"
#include "platform/scene/grid.h"
#include "render/WorldView.h"
#include "shell/Config.h"

CShockWave* CShockWave::create(float duration, const plat::core::Size& gridSize, const plat::core::Vec2& position,
                               float radius, unsigned waves, float amplitude) {
    return plat::scene::createWith<CShockWave>([&](CShockWave* wave) {
        if (!wave->initWithDuration(duration, gridSize)) return false;
        wave->m_position = position;
        wave->m_fRadius = radius;
        wave->m_nWaves = waves;
        wave->m_fAmplitude = amplitude;
        wave->m_fAmplitudeRate = 1.0f;
        return true;
    });
}

// Builds a fresh action from the stored parameters; its amplitude rate is 1 again, as create()
// sets it.
CShockWave* CShockWave::clone() const {
    return create(getDuration(), m_gridSize, m_position, m_fRadius, m_nWaves, m_fAmplitude);
}

void CShockWave::update(float t) {
    const float pi = 3.14159265358979f;
    // Both loops include the upper bound because a grid has one more vertex than cells each way:
    // 16 x 8 cells have 17 x 9 vertices.
    for (int i = 0; i <= static_cast<int>(m_gridSize.width); ++i) {
        for (int j = 0; j <= static_cast<int>(m_gridSize.height); ++j) {
            const plat::core::Vec2 at(static_cast<float>(i), static_cast<float>(j));
            // Starting from the original vertex keeps the lift of one update from adding to that
            // of the last.
            plat::scene::Vec3 v = getOriginalVertex(at);
            const float dx = m_position.x - v.x;
            const float dy = (m_position.y - v.y) * 1.8f;
            const float r = std::sqrt(dx * dx + dy * dy);
            // The strict test also guards the division: with a radius of 0 no vertex passes. With
            // radius 200, amplitude 240, one wave and r = 100, the rate is 0.25, so at t = 0 the
            // vertex moves by sin(10) * 240 * 0.25, about -32.6.
            if (r < m_fRadius) {
                const float inside = m_fRadius - r;
                const float rate = (inside / m_fRadius) * (inside / m_fRadius);
                v.z += std::sin(t * pi * static_cast<float>(m_nWaves) * 2 + inside * 0.1f) * m_fAmplitude *
                       m_fAmplitudeRate * rate;
            }
            setVertex(at, v);
        }
    }
}

RTTI_IMPLEMENT(CShockWaveManager, CRTTI, nullptr, &CShockWaveManager::ClearInstance)

CShockWaveManager* CShockWaveManager::m_pInstance = nullptr;
// Holds the same pointer as m_pInstance; create() and ClearInstance() write both, and they must
// stay equal.
CShockWaveManager* CShockWaveManagerInstance = nullptr;

CShockWaveManager* CShockWaveManager::create() {
    CShockWaveManager* manager =
        plat::scene::createWith<CShockWaveManager>([](CShockWaveManager* m) { return m->init(); });
    m_pInstance = CShockWaveManagerInstance = manager;
    return manager;
}

// Forgets the pointers only; the manager object itself is not released.
void CShockWaveManager::ClearInstance() {
    m_pInstance = nullptr;
    CShockWaveManagerInstance = nullptr;
}

bool CShockWaveManager::init() {
    if (!plat::scene::Node::init()) return false;
    InitShockWaveEnable();
    return true;
}

// Starts from enabled and then only switches off, so it can be run again. A device name has to
// equal a listed one exactly, case included.
void CShockWaveManager::InitShockWaveEnable() {
    static const char* const kRefused[] = {"LG-F400S", "LG-F400L", "LG-F400K", "LG-F460S", "LG-F460L",
                                           "LG-F460K", "LG-F470S", "LG-F470L", "LG-F470K"};
    m_bEnable = true;
    // The platform cuts the name to the buffer and always ends it.
    char device[256] = {};
    if (CTargetPlatform* platform = CTargetPlatform::GetInstance()) platform->GetDeviceName(device, sizeof(device));
    for (const char* model : kRefused)
        if (std::strcmp(device, model) == 0) m_bEnable = false;
    if (CConfig* config = CConfig::GetInstance(); config && config->IsLowDevice()) m_bEnable = false;
}

void CShockWaveManager::SetShockWaveEffect(const plat::core::Vec2& position, float radius) {
    if (!m_bEnable || m_bBusy) return;
    const IWorldView::SZoneNodes zone = WorldView().GetZoneNodes();
    if (!zone.pLayer || !zone.pGrid) return;
    // The centre follows the layer's scale and is moved 20 to the right: position (100, 50) at
    // scale 1.5 becomes (170, 75).
    const plat::core::Vec2 centre(position.x * zone.pLayer->getScaleX() + 20, position.y * zone.pLayer->getScaleY());
    SetShockWave(position, radius, kDuration, centre);
    SetEndCallback(kDuration);
    // Set even if SetShockWave() started no wave; the end call clears it after the same delay.
    m_bBusy = true;
}

void CShockWaveManager::SetShockWave(const plat::core::Vec2&, float radius, float duration,
                                     const plat::core::Vec2& centre) {
    plat::scene::NodeGrid* grid = WorldView().GetZoneNodes().pGrid;
    if (!grid) return;
    if (CShockWave* wave = CShockWave::create(duration, plat::core::Size(16, 8), centre, radius, 1, kAmplitude))
        grid->runAction(wave);
}

void CShockWaveManager::SetEndCallback(float delay) {
    // The delay runs on the manager and not on the grid, so stopping the grid's actions does not
    // cancel it.
    runAction(plat::scene::Sequence::create(plat::scene::DelayTime::create(delay),
                                            plat::scene::CallFunc::create([this] { EndShockWaveEffect(); }), nullptr));
}

// Stops every action on the grid node, not just the wave, and removes the bent grid. The busy flag
// is cleared even when the zone has no grid any more, or later requests would all be dropped.
void CShockWaveManager::EndShockWaveEffect() {
    if (plat::scene::NodeGrid* grid = WorldView().GetZoneNodes().pGrid) {
        grid->stopAllActions();
        grid->setGrid(nullptr);
    }
    m_bBusy = false;
}

CShockWaveManager::~CShockWaveManager() {
    // The test keeps an older manager, destroyed after a newer one was created, from clearing the
    // newer one's pointers.
    if (m_pInstance == this) ClearInstance();
}

// ---- Installed by the floor list.
void InstallShockWave() {
    INSTALL_RTTI_CLASS(CShockWaveManager);
}
