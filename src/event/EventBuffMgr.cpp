#include "event/EventBuffMgr.h"

#include <limits>
#include <new>

#include "core/DestroyInstance.h"
#include "core/ServerClock.h"
#include "item/enhance/EnhanceHooks.h"

CEventBuffMgr* CEventBuffMgr::m_pInstance = nullptr;

CEventBuffMgr* CEventBuffMgr::Create() {
    if (!m_pInstance) {
        m_pInstance = new (std::nothrow) CEventBuffMgr;
        AddDestroyInstance(&CEventBuffMgr::DestroyInstance);
    }
    return m_pInstance;
}

void CEventBuffMgr::DestroyInstance() {
    delete m_pInstance;
    m_pInstance = nullptr;
}

int CEventBuffMgr::GetInGameEventValue(int kind, int value) const {
    return GetInGameEventValue(kind, value, client_t());
}

int CEventBuffMgr::GetInGameEventValue(int kind, int value, double now) const {
    bool active = false;
    float factor = 1.0f;
    for (const InGameBuff& buff : m_vecInGame) {
        if (buff.nKind != kind || now < buff.dBegin || now >= buff.dEnd) continue;
        active = true;
        factor += buff.fRate - 1.0f;
    }
    if (!active) return value;
    // A product past an int's range (a server's rate of thousands) is held at its end.
    const float scaled = static_cast<float>(value) * factor;
    if (!(scaled > -2147483520.0f)) return scaled < 0 ? std::numeric_limits<int>::min() : 0;
    if (scaled >= 2147483520.0f) return std::numeric_limits<int>::max();
    return static_cast<int>(scaled);
}

namespace {

// The enhance and crafting windows read their costs through the event buffs.
const struct CEventValueRegistrar {
    CEventValueRegistrar() {
        CEnhanceHooks::Get().pfnEventValue = [](int kind, int value) {
            const CEventBuffMgr* buffs = CEventBuffMgr::GetInstance();
            return buffs ? buffs->GetInGameEventValue(kind, value) : value;
        };
    }
} s_eventValueRegistrar;

} // namespace
