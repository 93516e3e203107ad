#pragma once
#include <deque>
#include <string>

#include "core/Timer.h"
#include "platform/core/geometry.h"
#include "ui/FrameLayer.h"

// The system toast (frame 1452): short notices 193 points above the HUD's centre, one after the other,
// each in label 1702 for its own seconds; the window closes once the last ran out (after its own step
// returns). Touches pass through it.
class CWndNoticeSystem : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndNoticeSystem)
public:
    struct Notice {
        std::string strText;
        plat::core::Color3B colour;
        plat::core::Color3B outline;
        float fSeconds = 0.f;
    };

    static constexpr int kTextLabel = 1702;

    int GetFrameId() const override;
    // The base's window, its step every frame, and no full-area touch button.
    bool Initialize(plat::scene::Node* parent, unsigned long flags) override;
    // The per-frame step: the front notice's time ran out, the next shows or the window closes.
    void OnUpdate(float dt) override;

    // Shows a notice: opens the window when it is not open, then queues the text behind the notices
    // already waiting, or drops them and shows it at once when `now` is set. With `copyToChat` the text, its markup tags
    // removed, also goes to the chat as a white system line. The int is not used; an empty text does
    // nothing (null).
    static CWndNoticeSystem* OpenWindow(const std::string& text, plat::core::Color3B colour, int, plat::core::Color3B outline,
                                        bool copyToChat, float seconds, bool now);

    // Behind the notices waiting; shown at once only when none was on screen.
    void AddText(Notice notice);
    // The queue becomes this one notice, shown now.
    void AddNowText(Notice notice);
    // The notice on screen first, then those waiting.
    const std::deque<Notice>& GetNotices() const { return m_queueNotice; }

private:
    void ShowFront();

    std::deque<Notice> m_queueNotice;
    CTimer<double> m_timerNotice;
    bool m_bClosing = false;
};
