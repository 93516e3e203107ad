#pragma once
#include <vector>

#include "platform/scene/node.h"

class CSprPack;
class CModelNode;
class CObj2D;

// One visual effect on a world control (a buff aura, a hit flash, a skill glow): the model nodes of an
// effect label of the model catalogue (type 3), at the label's height on its owner. It ends when its
// first model node's one-shot animation ends, or, as a buff effect, once its owner has lost the buff
// (after a 0.25 s fade); an effect whose label makes no model node stays, empty, until its parent goes.
//
// The effect factory checks FindSameRepeatEffect, creates the effect, calls SetEffect, sets the buff id
// and appends the effect to m_sameEffectVector, from which the effect takes itself out when it goes.
// Main thread only.
class CEffect : public plat::scene::Node {
public:
    static constexpr int kEffectModelType = 3;
    static constexpr int kTag = 104;
    static constexpr int kFadeTag = 10;
    static constexpr float kBuffFade = 0.25f;

    static CEffect* create();

    void SetEffect(int effectId, int motion, CObj2D* owner, int value1, int value2, int flag) {
        InitEffect(effectId, motion, owner, value1, value2, flag);
    }
    // Builds the effect; the flag is not used.
    void InitEffect(int effectId, int motion, CObj2D* owner, int value1, int value2, int flag);
    // Puts the node at (0, y), y from the label of the effect's pack: the label's height offset, or,
    // with the label's percentage flag, that share of the target's height (truncated toward zero).
    void SetEffectPosByTarget(CObj2D* target);

    // Whether a repeating effect (section 0 played in a loop) of the same pack already runs on the
    // owner. False for an effect that plays once.
    static bool FindSameRepeatEffect(CObj2D* owner, int effectId, int motion);
    static bool RemoveSameRepeatEffect(CObj2D*, int, int) { return false; }

    // Only an effect bound to a buff follows its owner each frame (until the buff ends).
    void SetBuffId(int id);
    int GetBuffId() const { return m_nBuffId; }
    unsigned GetOwnerId() const { return m_dwOwnerId; }
    CSprPack* GetSprPack() const { return m_pSprPack; }
    CModelNode* GetFirstModelNode() const { return m_pFirstModelNode; }
    bool HasDayNightGlow() const { return m_bDayNightGlow; }
    int GetValue1() const { return m_nValue1; }
    int GetValue2() const { return m_nValue2; }

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    // The live effects the factory registered, in creation order (not owned).
    static std::vector<CEffect*> m_sameEffectVector;

    CEffect() = default;
    ~CEffect() override;

private:
    CSprPack* m_pSprPack = nullptr;
    bool m_bDayNightGlow = false;
    unsigned m_dwOwnerId = 0;
    int m_nValue1 = 0;
    int m_nValue2 = 0;
    int m_nBuffId = 0;
    CModelNode* m_pFirstModelNode = nullptr;
    // Whether this effect counted itself in the environment effect's glow count.
    bool m_bGlowRegistered = false;
};
