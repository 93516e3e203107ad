#include "net/ZoneEffects.h"

#include "core/Registered.h"

namespace {

// Does nothing: the services run without the effects floor.
struct CNoZoneEffects final : IZoneEffects {
    bool HasWeather() override { return false; }
    void UpdateWeather(int) override {}
    void ReapplyWeather() override {}
    void UpdateEnvTime(int) override {}
    void SetRavenpotion() override {}
    void ClearHitNumbers() override {}
};

} // namespace

IZoneEffects& ZoneEffects() {
    // Static because the returned reference may be this object.
    static CNoZoneEffects none;
    return CRegistered<IZoneEffects>::Get(none);
}

void SetZoneEffects(IZoneEffects* effects) {
    CRegistered<IZoneEffects>::Set(effects);
}
