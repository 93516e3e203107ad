#pragma once
#include "platform/scene/node.h"

namespace plat::scene {
class LayerGradient;
}

// Letterbox bars for scripted scenes: a band at the top and at the bottom of the zone area, each two
// gradients 40 units high, running from the outer opacity at the screen edge through the middle one
// 40 units in to nothing 80 units in. FadeOut darkens them (700 opacity units a second, to 210 at the
// edge and 160 in the middle) and leaves them; FadeIn clears them and the node removes itself.
// The bars move only while the player's own mover exists.
class CCinemaScreenEffect : public plat::scene::Node {
public:
    static constexpr float kOuterMax = 210.0f;
    static constexpr float kMiddleMax = 160.0f;
    static constexpr float kRate = 700.0f; // opacity units a second
    static constexpr float kBand = 40.0f;

    // The instance from then on; on failure the instance is cleared and null returned.
    static CCinemaScreenEffect* create();
    static CCinemaScreenEffect* GetInstance() { return m_pInstance; }
    static void ClearInstance();

    // Builds the four bars over the zone resolution, all transparent.
    bool init() override;
    void FadeOut();
    void FadeIn();

    float GetOuterOpacity() const { return m_fOuter; }
    float GetMiddleOpacity() const { return m_fMiddle; }
    bool IsDarkening() const { return m_nDarkening != 0; }
    bool IsUpdating() const;
    // Top outer, top inner, bottom outer, bottom inner.
    plat::scene::LayerGradient* GetBar(int index) const { return index >= 0 && index < 4 ? m_pBars[index] : nullptr; }

    static CCinemaScreenEffect* m_pInstance;

    CCinemaScreenEffect() = default;
    ~CCinemaScreenEffect() override;

private:
    void UpdateBars(float dt);

    float m_fOuter = 0.0f;
    float m_fMiddle = 0.0f;
    float m_fInner = 0.0f;
    plat::scene::LayerGradient* m_pBars[4] = {};
    int m_nDarkening = 1;
};
extern CCinemaScreenEffect* CCinemaScreenEffectInstance;
