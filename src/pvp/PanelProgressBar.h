#pragma once
#include <functional>

#include "platform/scene/node.h"

namespace plat::scene {
class DrawNode;
}

// The capture bar over a battlefield tower: a frame and a fill in the colour of the side taking it
// (1 red, 2 blue), 140 wide. It shows the progress (0 to 100) it was started with; the owner's event
// target is told when the bar is full.
class CPanelProgressBar : public plat::scene::Node {
public:
    static constexpr float kWidth = 140.0f;
    static constexpr float kHeight = 12.0f;

    static CPanelProgressBar* create();
    bool init() override;

    void InitBattleFieldProgressBar(int side);
    // Starts the bar at the progress (clamped to 0..100); the two flags are the server's and kept.
    void SetProgressBar(float progress, bool first, bool second);
    using EventTarget = std::function<void()>;
    void SetEventTarget(EventTarget target) { m_target = std::move(target); }
    // The bar full: the event target is told once.
    void Complete();

    int GetSide() const { return m_nSide; }
    float GetProgress() const { return m_fProgress; }

private:
    void Redraw();

    plat::scene::DrawNode* m_pDraw = nullptr;
    EventTarget m_target;
    int m_nSide = 0;
    float m_fProgress = 0;
    bool m_bFirst = false;
    bool m_bSecond = false;
    bool m_bDone = false;
};
