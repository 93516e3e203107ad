#pragma once
#include <functional>
#include <string>
#include <vector>

#include "effects/Effect.h"
#include "platform/scene/layer.h"

namespace plat::scene {
class ParticleSystemQuad;
class PointArray;
}
class CAniSpritePack;
class CMover2D;

// One time window of the figure-eight loop and the animation section shown in it.
struct CSpiritGuarderEffectMobiusInfo {
    float start = 0;
    float end = 0;
    int section = 0;
};

// A small spirit that floats beside a player: an animated image with a dust tail gliding along loops,
// a figure eight while the player stands and an oval while it walks, its section following the loop
// or the player's direction. A guild leader of siege side 1 gets the larger siege spirit (no tail).
// Hidden in siege zones.
class CSpiritGuarderEffect : public plat::scene::Layer {
public:
    static constexpr int kNoBackground = 6;
    static constexpr const char* kSpiritPack = "spiritguard/petimage/spirit_pet_walk.bin"; // interface
    static constexpr const char* kSiegePack = "spirit_siege_lord_pet_walk.bin";            // sprite
    enum { MOVING_UP_AND_DOWN = 0, MOVING_MOBIUS = 1, MOVING_CIRCLE = 2 };

    static CSpiritGuarderEffect* create();
    bool init() override;
    void onExit() override;

    // Follows the mover; false only without one.
    bool SetEffect(CMover2D* mover, int level, int levelArg);
    void SetEffectNormal(CMover2D* mover, int level, int levelArg);
    void SetEffectSiegeAvartar(CMover2D* mover, int level, int levelArg);
    void CleanEffect();
    void UpdateBackgroundEffect(int, int) {}
    void SetMoving(int mode);
    void SetMovingAni();
    void OnUpdate(float dt);
    void OnResetMobius() { m_resetMobius = true; }
    void CheckEquipSiegeAvartar();

    int GetMoving() const { return m_moving; }
    int GetSection() const { return m_section; }
    CAniSpritePack* GetSprite() const { return m_sprite; }
    plat::scene::ParticleSystemQuad* GetTail() const { return m_tail; }
    plat::scene::Node* GetBackground() const { return m_background; }
    const plat::core::Vec2& GetHomePos() const { return m_homePos; }
    const plat::core::Vec2& GetMobiusSize() const { return m_mobiusSize; }
    bool IsSiegeAvatar() const { return m_isSiegeAvatar; }
    float GetMobiusTime() const { return m_mobiusTime; }

    CSpiritGuarderEffect() = default;
    ~CSpiritGuarderEffect() override;

private:
    void SwitchSection(int section, float dt);
    static bool IsSiegeDue(CMover2D* mover);

    int m_moving = MOVING_UP_AND_DOWN;
    int m_level = 0;
    int m_levelArg = 0;
    int m_section = 0;
    plat::core::Vec2 m_homePos{-50, 40};
    plat::core::Vec2 m_mobiusSize{100, 40};
    CMover2D* m_mover = nullptr;
    plat::scene::ParticleSystemQuad* m_tail = nullptr; // one reference
    plat::scene::Node* m_background = nullptr;
    bool m_isSiegeAvatar = false;
    CAniSpritePack* m_sprite = nullptr;
    bool m_resetMobius = false;
    float m_mobiusTime = 0;
    std::vector<CSpiritGuarderEffectMobiusInfo> m_mobiusInfo;
};

// The spirit's images, tail and paths.
class CSpiritGuarderEffectFactory {
public:
    static std::vector<plat::core::Vec2> MakeUpAndDownPos(int height);
    static std::vector<plat::core::Vec2> MakeCirclePos(int size);
    static std::vector<plat::core::Vec2> MakeMobiusPos(int width, int height);
    static std::vector<CSpiritGuarderEffectMobiusInfo> MakeMobiusInfo();
    // Each runs on the node, forever, a relative cardinal spline (tension 0) of `duration` through
    // its points and centres the node's anchor; the mobius loop calls `onLoop` before every loop.
    // With `debug` the curve is drawn too (100 pieces, magenta) by a drawing node at the node's
    // position in the node's parent, at local order 20.
    static void AddMovingUpAndDown(plat::scene::Node* node, float height, float duration, bool debug);
    static void AddMovingCircle(plat::scene::Node* node, int size, float duration, bool debug);
    static void AddMovingMobius(plat::scene::Node* node, int width, int height, float duration,
                                std::function<void()> onLoop, bool debug);
    // The dust tail, with one extra reference for the caller; null when the emitter cannot be made.
    static plat::scene::ParticleSystemQuad* MakeParticleTail();
    static void AddBackgroundEffectSprite(plat::scene::Node* node, const std::string& path, int level);
    static void AddBackgroundEffectAniSprite(plat::scene::Node* node, const std::string& path);
};

// The spirit scanner: an effect node that adds nothing to its base. Nothing creates one.
class CSpiritScannerEffect : public CEffect {};
