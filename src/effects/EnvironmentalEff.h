#pragma once
#include "core/Geometry.h"
#include "platform/scene/node.h"

namespace plat::scene {
class Sprite;
}
class CZone2D;

// The zone's environment, one node made with the zone layer and released with it: the weather the
// servers send (rain or snow: a screen-wide particle effect, and short-lived splashes on the ground
// around the player) and the day/night sight overlay, a full-screen picture whose clear centre widens
// (normal sight) or narrows (the time that weakens the player's race).
class CEnvironmentalEff : public plat::scene::Node {
public:
    enum eENV_TIME { ENV_TIME_WEAK = 0, ENV_TIME_NORMAL = 1 };
    enum { WEATHER_NONE = -1, WEATHER_RAIN = 2, WEATHER_SNOW = 3 };

    static constexpr int kOverlayZOrder = 9999999;
    static constexpr int kTagOverlayScale = 99001;  // the overlay's scale action
    static constexpr int kTagWeather = 99002;       // the weather particle node
    static constexpr int kTagSplashSpawner = 99003; // the splash spawner's wait

    // Null (and both instance pointers cleared) when the node cannot be made.
    static CEnvironmentalEff* create();
    static CEnvironmentalEff* GetInstance() { return m_pInstance; }
    static void ClearInstance();

    bool init() override;

    // Applies a weather kind: the old weather goes, the overlay follows the zone, and rain or snow
    // starts when the environment option is 2 and the zone allows weather.
    void UpdateWeather(int kind);
    // Applies the current kind again; nothing while there is none.
    void UpdateWeather();
    void RemoveWeather();
    // The slash command's switch: rain, then snow, then rain..., whatever the options and the zone.
    void CreateRain();
    void UpdateEnvTime(int time);
    void LoadEnvTimeSprite(int time);
    // A 3-second scale of the overlay: wide for normal sight, narrow otherwise.
    void SetEnvTimeSprite(int time);
    // The raven potion's effect is over: a notice, and no race notice at the next weak time.
    void SetRavenpotion();
    void SetVisibleEnvTimeSprite(bool visible);
    void calcRefEnvTimeSprite(plat::scene::Node* effect, int delta);
    // One step of the splash spawner; it waits and steps again while the weather lasts.
    void UpdateMakeRainDrop(plat::scene::Node* node);

    int GetWeather() const { return m_nWeather; }
    int GetEnvTime() const { return m_eEnvTime; }
    int GetRefEnvTimeSprite() const { return m_nRefEnvTimeSprite; }
    plat::scene::Sprite* GetOverlay() const { return m_pOverlay; }
    bool IsRaceNotice() const { return m_bRaceNotice; }

    static CEnvironmentalEff* m_pInstance;

    CEnvironmentalEff() = default;
    ~CEnvironmentalEff() override;

private:
    void StartWeather(int kind);

    bool m_bRaceNotice = false;
    plat::scene::Sprite* m_pOverlay = nullptr;
    int m_nRefEnvTimeSprite = 1;
    int m_nWeather = WEATHER_NONE;
    int m_eEnvTime = ENV_TIME_NORMAL;
    bool m_bRainNext = true; // CreateRain's switch
};

extern CEnvironmentalEff* CEnvironmentalEffInstance;

// A short-lived group of splash (rain) or flake (snow) sprites on the ground at a field position,
// kept on that position as the zone scrolls, gone once its last sprite is.
class CRainDropSprite : public plat::scene::Node {
public:
    static CRainDropSprite* create();

    // Keeps the position and zone, spawns up to four splashes around the position (points the zone
    // covers or blocks are skipped) and places itself.
    void InitInfo(const CVector3& position, CZone2D* zone, int kind);
    // Whether the zone's cover map keeps rain off the 24 x 24 square centred on the point.
    bool IsCover(const CVector3& point) const;
    CZone2D* GetZone() const { return m_pZone; }
    const CVector3& GetFieldPosition() const { return m_vPos; }

    virtual void UpdateNodeSprite(float dt);

    CRainDropSprite() = default;
    ~CRainDropSprite() override;

private:
    CVector3 m_vPos;
    CZone2D* m_pZone = nullptr;
};
