#include "net/ZoneEffects.h"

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

IZoneEffects*& Installed() {
    static IZoneEffects* installed = nullptr;
    return installed;
}

} // namespace

IZoneEffects& ZoneEffects() {
    static CNoZoneEffects none;
    IZoneEffects* installed = Installed();
    return installed ? *installed : none;
}

void SetZoneEffects(IZoneEffects* effects) {
    Installed() = effects;
}
