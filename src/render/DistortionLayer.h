#pragma once
#include "platform/scene/layer.h"

namespace plat::scene {
class RenderTexture;
class Sprite;
class Node;
}

// Shows the zone through a wobbling picture for one second: every frame the zone layer's
// background-tile, object and phasing nodes are drawn into a 1280 x 720 render texture (and hidden
// again), and the display sprite shows that capture through the distortion program in their place.
// At the end, or when the layer leaves the scene before it (a new start, the zone going), the three
// nodes are visible again. The render texture is made at the first start and reused by every later one.
class CDistortionLayer : public plat::scene::LayerColor {
public:
    static constexpr const char* kProgramKey = "ZoneDistortion";

    // A transparent layer of the default size; or of the colour and size. Null on failure.
    static CDistortionLayer* create();
    static CDistortionLayer* create(const plat::core::Color4B& colour, float width, float height);

    // With `start`, (re)starts the effect with the type (0 shimmer, 1 radial wave) and its clock at 0;
    // always captures one frame.
    void RenderSprite(bool start, int type);

    bool IsRunning() const { return m_bActive; }
    float GetTime() const { return m_fTime; }
    float GetRemaining() const { return m_fRemaining; }
    plat::scene::Sprite* GetDisplaySprite() const { return m_pSprite; }
    plat::scene::RenderTexture* GetRenderTexture() const { return m_pRenderTexture; }

    void update(float dt) override;
    void onExit() override;

    CDistortionLayer() = default;
    ~CDistortionLayer() override;

private:
    bool MakeDisplay();
    void Capture();
    // The zone's three nodes shown or hidden (nothing without a zone layer).
    static void ShowZoneNodes(bool visible);
    void Stop();

    plat::scene::Sprite* m_pSprite = nullptr;
    plat::scene::RenderTexture* m_pRenderTexture = nullptr; // retained
    float m_fTime = 0.0f;
    float m_fRemaining = 0.0f;
    float m_fDuration = 1.0f;
    bool m_bActive = false;
};
