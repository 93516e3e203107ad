#pragma once
#include <deque>
#include <string>

#include "platform/core/geometry.h"
#include "ui/FrameLayer.h"

// The system toast: short notices over the HUD, one after the other. Stand-in until the window is
// built: it keeps the queue of notices (text, colours, seconds) it was given; nothing is drawn or timed.
class CWndNoticeSystem : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndNoticeSystem)
public:
    struct Notice {
        std::string strText;
        plat::core::Color3B colour;
        plat::core::Color3B outline;
        float fSeconds = 0.f;
    };

    int GetFrameId() const override;

    // Shows a notice: opens the window when it is not open, then queues the text behind the notices
    // already waiting, or puts it first when `now` is set. With `copyToChat` the text, its markup tags
    // removed, also goes to the chat as a white system line. The int is not used; an empty text does
    // nothing (null).
    static CWndNoticeSystem* OpenWindow(const std::string& text, plat::core::Color3B colour, int, plat::core::Color3B outline,
                                        bool copyToChat, float seconds, bool now);

    void AddText(const Notice& notice) { m_queueNotice.push_back(notice); }
    void AddNowText(const Notice& notice) { m_queueNotice.push_front(notice); }
    const std::deque<Notice>& GetNotices() const { return m_queueNotice; }

private:
    std::deque<Notice> m_queueNotice;
};
