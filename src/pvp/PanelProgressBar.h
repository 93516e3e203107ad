#pragma once
#include <functional>
#include <string>

#include "core/Timer.h"
#include "platform/scene/node.h"

namespace plat::scene {
class DrawNode;
}
class CLabel;

// The capture bar over a battlefield tower: a frame and a fill in the colour of the side taking it
// (1 red, 2 blue, any other green), 140 wide. It fills over the capture time it was started with, shows
// the seconds left ("3.5 초") and tells its owner's event target once the time is up; the target may
// take the bar away.
class CPanelProgressBar : public plat::scene::Node {
public:
    static constexpr float kWidth = 140.0f;
    static constexpr float kHeight = 12.0f;
    static constexpr int kFrameId = 50;

    static CPanelProgressBar* create();
    ~CPanelProgressBar() override;
    bool init() override;
    int GetFrameId() const { return kFrameId; }

    void InitBattleFieldProgressBar(int side);
    // Starts the capture time (seconds, 0 or more); the two flags are the server's and kept.
    void SetProgressBar(float seconds, bool first, bool second);
    using EventTarget = std::function<void()>;
    void SetEventTarget(EventTarget target) { m_target = std::move(target); }
    // The time is up: the bar shows full and the event target is told once.
    void Complete();
    void OnUpdate(float dt);

    int GetSide() const { return m_nSide; }
    float GetSeconds() const { return m_fSeconds; }
    // The filled part, 0 to 100.
    float GetProgress() const { return m_fProgress; }
    std::string GetText() const;
    // "%0.1f 초" of the seconds left.
    static std::string SecondsText(double left);

private:
    void Redraw();

    plat::scene::DrawNode* m_pDraw = nullptr;
    CLabel* m_pLabel = nullptr;
    EventTarget m_target;
    CTimer<double> m_timer;
    int m_nSide = 0;
    float m_fSeconds = 0;
    float m_fProgress = 0;
    bool m_bFirst = false;
    bool m_bSecond = false;
    bool m_bDone = false;
};
