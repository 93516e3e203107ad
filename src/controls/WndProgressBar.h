#pragma once
#include <string>

#include "core/Timer.h"
#include "ui/EventDispatcher.h"
#include "ui/FrameLayer.h"

class CProgressBar;

// The timed gauge the game server starts over the field (832): it fills over the given seconds, tells
// the listener under "key" when it completes (CEvent value 2, control id 100, the window as sender) and
// closes; meanwhile its counter-attack flag decides whether the player strikes back when hit. Others
// close it early (a new command of the player, an NPC request, a flash move); that tells no one. The
// world's and the combat's actions ask whether one is open.
class CWndProgressBar : public CFrameLayer, public CEventDispatcher {
    FRAME_INSTANCE_DECLARE(CWndProgressBar)
public:
    static constexpr int kGaugeId = 1554;
    static constexpr int kDoneControlId = 100;
    static constexpr float kTop = 200;
    static constexpr int kMountingWidth = 250;

    // What the world below tells the bar and is told by it: the player's counter-attack flag, and
    // whether the auto-play bot is mounting for an auto-move (the bar is then laid out narrower).
    struct IWorld {
        virtual void SetCounterattack(bool on) = 0;
        virtual bool IsMountingForAutoMove() const = 0;

    protected:
        ~IWorld() = default;
    };
    // Returns the one it replaces, for a caller that puts it back.
    static IWorld* SetWorld(IWorld* world);

    int GetFrameId() const override { return 1466; }
    bool Initialize(plat::scene::Node* parent, unsigned long id) override;
    void OnButtonClick(plat::core::Ref*, int controlId) override;

    // Starts (or restarts) the bar for `seconds` at 200 points from the bottom; the flag goes to the
    // player's counter-attack rule. A time that is not a number or below 0 counts as 0.
    void SetProgressBar(float seconds, bool counterattack);
    void SetEventTarget(const Listener& fn) { AddEventListener("key", fn); }
    bool IsCounterattack() const { return m_bCounterattack; }
    float GetDuration() const { return m_fDuration; }
    double GetRemainingTime() const { return m_tmProgress.GetRemainingTime(); }
    CProgressBar* GetGauge();

    void OnBnClickedProgressbar() {}

protected:
    ~CWndProgressBar() override;

private:
    void OnProgressUpdate(float);

    float m_fDuration = 0.0f;
    bool m_bCounterattack = true;
    bool m_bDone = false;
    CTimer<double> m_tmProgress;
    std::string m_strUnused;
};
