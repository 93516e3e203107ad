#include "render/EarthQuake.h"

#include <cmath>
#include <new>

#include "core/LogText.h"
#include "core/Singleton.h"
#include "platform/scene/node.h"
#include "shell/ClientOption.h"
#include "shell/Resolution.h"

double angleToRadian(double degrees) {
    return degrees * 3.141592653589793 / 180;
}

IMPLEMENT_SINGLETON_WITH_GLOBAL(CEarthQuake)

void CEarthQuake::Play(int amplitude, int speed, float duration, int type, bool forced) {
    CClientOption* options = CClientOption::GetInstance();
    if (!forced && options && !options->m_earthQuake) {
        m_fRemaining = 0.0f;
        return;
    }
    if (!std::isfinite(duration) || duration < 0.0f) {
        CLogText::LogMobile(plat::core::kWarn, "CEarthQuake: a shake of duration %f is not started",
                            static_cast<double>(duration));
        return;
    }
    m_fAmplitude = static_cast<float>(amplitude);
    m_fSpeed = static_cast<float>(speed);
    m_fDuration = m_fRemaining = duration;
    m_fPhase = 0.0f;
    m_nType = type;
}

void CEarthQuake::OnUpdate(float dt, int baseX, int baseY, plat::scene::Node* layer) {
    if (m_fRemaining <= 0.0f) return;
    // Remaining never exceeds the duration, and a duration of 0 never leaves remaining above 0.
    const int amplitude = static_cast<int>(m_fAmplitude * (m_fRemaining / m_fDuration));
    const int offset = static_cast<int>(std::sin(angleToRadian(static_cast<float>(static_cast<int>(m_fPhase) % 360))) *
                                        static_cast<float>(amplitude));
    m_fRemaining -= dt;
    if (m_fRemaining < 0.0f) m_fRemaining = 0.0f;
    // Only the phase within one turn counts; keeping it there keeps the conversion to int in range
    // however long a shake runs (the remainder keeps the sign, as the conversion's would).
    m_fPhase = std::fmod(m_fPhase + m_fSpeed * 360.0f * dt, 360.0f);
    if (!layer) return;
    const double marginX = g_hudResolution.GetPosWidth();
    const double marginY = g_hudResolution.GetPosHeight();
    float x = 0.0f, y = 0.0f;
    if (m_nType == 0) {
        x = static_cast<float>((baseX - offset) - marginX);
    } else if (m_nType == 1) {
        x = static_cast<float>(baseX - marginX);
        y = static_cast<float>((baseY - offset) - marginY);
    } else {
        x = static_cast<float>((baseX - offset) - marginX);
        y = static_cast<float>((baseY - offset) - marginY);
    }
    layer->setPosition(x, y);
}
