#pragma once
#include "platform/scene/layer.h"
#include "ui/BaseControl.h"

class CSprPack;
namespace plat::scene {
class Animate;
class Animation;
class RepeatForever;
class Sprite;
} // namespace plat::scene

// One preloaded effect of the item icons: a small hidden layer that owns one sprite pack and plays an
// animation of all its frames (0.1 s a frame) on a hidden sprite, forever. The icons borrow its
// animation, pack and blend setting for their own decorations.
class CItemGuideEffect : public plat::scene::Layer {
public:
    static constexpr float kFrameDelay = 0.1f;
    static constexpr int kGuideFrames = 15;

    // The newest effect made is the instance.
    static CItemGuideEffect* create();
    static CItemGuideEffect* GetInstance() { return m_pInstance; }
    static void ClearInstance() { m_pInstance = nullptr; }
    ~CItemGuideEffect() override;

    bool init() override;
    // The pack of `path` (a full path), loaded once, and an animation of all its frames.
    void CreateAniFile(const char* path);
    // The fifteen cached frames "ui_item_guide_0.png" to "ui_item_guide_14.png".
    void CreateAniList();

    CSprPack* GetSprPack() const { return m_pSprPack; }
    plat::scene::Sprite* GetSprite() const { return m_pSprite; }
    // Null until a file or the list made one.
    plat::scene::Animation* GetAnimation() const { return m_pAnimation; }
    // Set while an item use waits for its target (the border effect's).
    bool m_bFlag = false;

    static CItemGuideEffect* m_pInstance;

private:
    void Play();

    CSprPack* m_pSprPack = nullptr;                 // owned
    plat::scene::Sprite* m_pSprite = nullptr;       // a child
    plat::scene::Animation* m_pAnimation = nullptr; // retained
    plat::scene::Animate* m_pAnimate = nullptr;
    plat::scene::RepeatForever* m_pRepeat = nullptr;
};

// The holder of the item icons' five effects, made when the login window opens and kept on the root
// layer: an invisible control scaled and placed as the HUD area is. Its effects, in order:
//   guide          "iconborder/ui_item_guide.bin"
//   border         "iconborder/ui_item_border.bin"
//   purple outline "iconborder/c_item_outline_purple.bin"  (the caps of grade 5)
//   orange outline "iconborder/c_item_outline_orange.bin"  (grade 6)
//   orange sweep   "iconborder/c_item_sweep_orange.bin"    (grade 6, with a pause of 4 s)
class CItemIconEffect : public CBaseControl {
public:
    enum EEffect { GUIDE, BORDER, PURPLE_OUTLINE, ORANGE_OUTLINE, ORANGE_SWEEP, EFFECT_COUNT };
    static const char* const kFiles[EFFECT_COUNT];

    // Made, initialised and the instance; autoreleased. Null when it cannot be made.
    static CItemIconEffect* create();
    static CItemIconEffect* GetInstance() { return m_pInstance; }
    static void ClearInstance() { m_pInstance = nullptr; }
    ~CItemIconEffect() override;

    bool init() override;
    // The five effects, each loading its file, as children.
    void Make();
    // Null before Make.
    CItemGuideEffect* GetEffect(EEffect effect) const { return m_apEffect[effect]; }

    static CItemIconEffect* m_pInstance;

private:
    CItemGuideEffect* m_apEffect[EFFECT_COUNT] = {};
};
