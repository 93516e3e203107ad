#pragma once
#include "ui/FrameLayer.h"

// The battle-power notice: opened when the player's battle power changes, it shows the new total and
// counts the change up from 0 over the count time beside a green up or red down arrow, plays its three
// particle effects, and closes itself after its life time. Taps pass through it.
class CWndNoticeAttackpower : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndNoticeAttackpower)
public:
    static constexpr int kFrameId = 1186;
    // Control ids of the layout.
    enum { kTotal = 1382, kChange = 1393, kArrow = 1518 };
    static constexpr int kEffects[3] = {1296, 1297, 1263};
    static constexpr int kZOrder = 901;
    // The field's count and life times.
    static constexpr float kCountTime = 0.4f, kLifeTime = 2.0f;

    ~CWndNoticeAttackpower() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    plat::scene::Node* MakeCustomControl(CPropWndCtrl*) override { return nullptr; }
    bool OnControlEventHandler(CEvent*) override { return true; }

    // Shows the change unless it is the first total after entering the world (total equal to the
    // change) or the strengthening result is on screen; the notice, or null when none shows.
    static CWndNoticeAttackpower* OpenWindow(int total, int change, float countTime, float lifeTime);
    void Make(int total, int change, float countTime, float lifeTime);
    void OnUpdate(float dt) override;

    // The part of a change of `size` shown `elapsed` seconds into a count of `countTime` seconds (all
    // of it from the end of the count on, and at once for a count time of 0).
    static int CountedPart(int size, float elapsed, float countTime);
    int GetShownChange() const { return m_nShown; }

    // Whether the HUD chat box exists (the chat sets it): the notice then sits low, clear of it.
    using ChatBoxHook = bool (*)();
    static void SetChatBoxHook(ChatBoxHook hook);
    static bool HudChatBoxShown();

private:
    void StartEffects();

    int m_nChangeSize = 0;
    int m_nShown = 0;
    float m_fElapsed = 0;
    float m_fCountTime = 0;
    float m_fLifeTime = 0;
    bool m_bMade = false; // only a notice given its change closes by itself
};
