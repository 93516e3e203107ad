#pragma once
#include <string>

#include "platform/core/geometry.h"
#include "ui/FrameLayer.h"

namespace plat::scene {
class Sprite;
}
class CLabel;

// The overlay that introduces a zone to a new player: a blinking direction arrow with its hint, a finger
// on the field quick menu's auto-battle button with its hint, a centred text that fades in and out, and
// a full-screen curtain (z 50,000,000) with one or two lines of text or a picture, after which the HUD
// comes back and the sequence queue stops waiting. Places are taken from the HUD resolution. One
// instance: create makes it the current one; the in-game layers' reset forgets it.
class CZoneIntroEffect : public CFrameLayer {
    RTTI_DECLARE(CZoneIntroEffect)
public:
    static constexpr int kCurtainZ = 50000000;

    static CZoneIntroEffect* create();
    static CZoneIntroEffect* GetInstance() { return m_pInstance; }
    static void ClearInstance() { m_pInstance = nullptr; }

    int GetFrameId() const override { return 28; }
    // Only the frame layer's plain set-up: the layer reads no layout.
    bool Initialize(plat::scene::Node* parent, unsigned long id) override;
    void OnUpdate(float) override {}

    // The arrow of direction 0 to 7 (eff_direction_arrow_00.png to 07.png), hidden, and its blinking
    // hint; nothing while an arrow is shown.
    void AddArrowEffect(float, int direction);
    void EndArrowEffect(plat::core::Ref*) { StopArrow(); }
    void StopArrow();
    // The finger with its blinking hint, on the quick menu's auto-battle button when one is visible;
    // nothing new while a finger is shown.
    plat::scene::Node* AddFingerSprite();
    void RemoveFingerSprite();
    // A text at the middle left: 0.5 s in, 1.5 s held, 0.5 s out, then gone.
    void AddText(const std::string& text);
    // The curtain of the colour with text1 and text2 (each only when not empty); the last line's
    // fade-out finishes the intro. Times below 0 (or not numbers) count as 0.
    void IntroSetCurtain(float delay, float fade, float hold, const plat::core::Color4B& colour,
                         const std::string& text1, const std::string& text2, bool finishEarly, bool fadeIn,
                         bool fadeOut);
    // The curtain with the picture "cutscene/<image>" of the interface folder in the middle.
    void IntroSetCurtainImage(float delay, float fade, float hold, const plat::core::Color4B& colour,
                              const std::string& image, bool fade2);
    // The HUD shows again and the sequence queue stops waiting (while the field quick menu exists).
    void FinishIntro();
    void FinishIntroEnd();

    plat::scene::Sprite* GetArrow() const { return m_pArrow; }
    CLabel* GetArrowLabel() const { return m_pArrowLabel; }
    plat::scene::Sprite* GetFingerSprite() const { return m_pFingerSprite; }

protected:
    ~CZoneIntroEffect() override;

private:
    // The curtain's colour layer, 2000 x 1000 at (-200, -200), clear, at the curtain's z order.
    plat::scene::Node* MakeCurtain(const plat::core::Color4B& colour);

    plat::scene::Sprite* m_pArrow = nullptr;        // a child
    plat::scene::Sprite* m_pFingerSprite = nullptr; // a child of the menu's button or of nothing; retained
    CLabel* m_pArrowLabel = nullptr;                // a child

    static CZoneIntroEffect* m_pInstance;
};
