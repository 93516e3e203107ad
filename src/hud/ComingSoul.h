#pragma once
#include "platform/scene/actions.h"
#include "ui/FrameLayer.h"

namespace plat::scene {
class ParticleSystem;
class Sprite;
} // namespace plat::scene

class CComingGold;
class CComingSoul;

// The managers of the gold and soul fly-ins: frames of no layout (gold 408, soul 41) whose children are
// the running fly-ins. The soul manager is made with the HUD; nothing makes the gold manager, and its
// AddGold does nothing. Neither entry point has a caller in this system.
class CComingGoldMgr : public CFrameLayer {
public:
    static constexpr int kFrameId = 408;
    static CComingGoldMgr* create();
    static CComingGoldMgr* GetInstance() { return m_pInstance; }
    static void ClearInstance() { m_pInstance = nullptr; }
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node*, unsigned long) override { return true; }
    ~CComingGoldMgr() override;

    void AddGold(const plat::core::Vec2&) {}
    void AniComplete(CComingGold* gold);

    static CComingGoldMgr* m_pInstance;
};

class CSoulManager : public CFrameLayer {
public:
    static constexpr int kFrameId = 41;
    static constexpr int kMinLevel = 10;
    static CSoulManager* create();
    static CSoulManager* GetInstance() { return m_pInstance; }
    static void ClearInstance() { m_pInstance = nullptr; }
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node*, unsigned long) override { return true; }
    ~CSoulManager() override;

    // A soul flies from the point (HUD units) to the lower right, for a player of level 10 or more.
    void AddSoul(const plat::core::Vec2& point);
    void AniComplete(CComingSoul* soul);

    static CSoulManager* m_pInstance;
};

// The curve of a fly-in by the player's facing: its end the target, its control points between start
// and target, pushed by a jitter of four lrand48 draws (range, base offsets by kind) for directions 0-3.
// `flag` is cleared when the draw's sign is negative.
plat::scene::BezierConfig GetBezierFromDirection(int direction, const plat::core::Vec2& start,
                                                 const plat::core::Vec2& target, int jitter, int baseX, int baseY,
                                                 unsigned char& flag);

// A soul fly-in: a fire trail that curves 0.8 s to the lower right of the HUD and waits there 2 s.
class CComingSoul : public CBaseControl {
public:
    static CComingSoul* create();
    bool init() override;
    ~CComingSoul() override;

    void SetAni(const plat::core::Vec2& point);
    void AnimationBegin(float);
    void StepFirst(plat::scene::Node*);
    void OnUpdateCircleMove(float dt);
    void AnimationEnd(plat::scene::Node*) { Destroy(); }
    void Destroy();
    void SetParticle();

    const plat::core::Vec2& GetTargetPoint() const { return m_vTarget; }
    plat::scene::Node* GetHolder() const { return m_pHolder; }
    float GetTimer() const { return m_fTimer; }

private:
    int m_nDirection = 0;
    unsigned char m_byFlag = 1;
    float m_fTimer = 0;
    plat::core::Vec2 m_vStart, m_vTarget;
    plat::scene::ParticleSystem* m_pParticle = nullptr; // retained
    plat::scene::Node* m_pHolder = nullptr;
};

// A gold fly-in: a fire trail and a coin that run straight to the top-left corner in 0.4 s.
class CComingGold : public CBaseControl {
public:
    static CComingGold* create();
    ~CComingGold() override;

    void SetAni(const plat::core::Vec2& point);
    void AnimationBegin(float);
    void StepFirst(plat::scene::Node*);
    void Destroy();
    void SetParticle();

private:
    int m_nDirection = 0;
    plat::core::Vec2 m_vStart, m_vTarget;
    plat::scene::ParticleSystem* m_pParticle = nullptr; // retained
    plat::scene::Node* m_pHolder = nullptr;
    plat::scene::Sprite* m_pCoin = nullptr;
};
