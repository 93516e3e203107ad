#pragma once
#include <deque>
#include <string>

#include "platform/core/geometry.h"
#include "ui/FrameLayer.h"

class CLabel;
class CScrollControl;

// One broadcast waiting for the strip: its text (particles fixed) and its colour.
struct HudNoticeItems {
    std::string strText;
    plat::core::Color3B colour;
};

// The HUD's broadcast strip (frame 52): broadcasts run across it one at a time, each sliding in from
// the right, held centred for 2.5 s, then out to the left, and each is written to the chat as it enters.
// Made with the field menu, stepped by the zone layer; at most 1,000 broadcasts wait.
class CWndHudNotice : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndHudNotice)
public:
    static constexpr int kFrameId = 52;
    static constexpr size_t kMaxWaiting = 1000;
    static constexpr float kHoldSeconds = 2.5f;

    // A new strip (the instance), or null.
    static CWndHudNotice* create();
    ~CWndHudNotice() override;
    bool init() override;
    int GetFrameId() const override { return kFrameId; }

    // Queued behind the waiting broadcasts; beyond 1,000 waiting it is dropped.
    void PushText(const std::string& text, plat::core::Color3B colour);
    void SetVisible(bool visible) { m_bVisible = visible; }
    void OnUpdate(float dt) override;
    void OnButtonClick(plat::core::Ref*, int) override {}

    const std::deque<HudNoticeItems>& GetWaiting() const { return m_queueWaiting; }
    // The label on the strip, or null.
    CLabel* GetShownLabel() const { return m_queueLabels.empty() ? nullptr : m_queueLabels.front(); }
    float GetHeldTime() const { return m_fHeld; }

private:
    void Enter();

    CScrollControl* m_pClip = nullptr;
    std::deque<CLabel*> m_queueLabels;
    std::deque<HudNoticeItems> m_queueWaiting;
    bool m_bVisible = true;
    float m_fSpeed = 700.f;
    float m_fAcceleration = 300.f;
    float m_fHeld = 0.f;
};
