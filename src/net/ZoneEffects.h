#pragma once

// What the connections' messages and the application's services ask of the zone's visual effects above
// them (the weather, the floating numbers cleared); the effects floor registers its answer when its
// floor is installed. Main thread only.
struct IZoneEffects {
    // Whether a zone's weather and day/night are shown.
    virtual bool HasWeather() = 0;
    // Switches the shown zone's weather (nothing without a zone shown).
    virtual void UpdateWeather(int kind) = 0;
    // Re-applies the shown zone's weather by the current options (nothing without a zone shown).
    virtual void ReapplyWeather() = 0;
    // The day/night's time by a buff of the player's (1 when the buff goes), the raven potion's night.
    virtual void UpdateEnvTime(int time) = 0;
    virtual void SetRavenpotion() = 0;
    // Removes every floating number of the zone and of the enhance window.
    virtual void ClearHitNumbers() = 0;

protected:
    ~IZoneEffects() = default;
};

// The effects in use; until the effects floor registers its own, ones that do nothing.
IZoneEffects& ZoneEffects();
// Installs the effects (null: the ones that do nothing); the caller keeps ownership.
void SetZoneEffects(IZoneEffects* effects);
