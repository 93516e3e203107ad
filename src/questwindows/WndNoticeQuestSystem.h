#pragma once
#include <deque>
#include <string>

#include "core/Timer.h"
#include "platform/core/geometry.h"
#include "ui/FrameLayer.h"

// A queued toast entry: the text, two colours kept with it and its seconds on screen.
struct NoticeSystemElem {
    std::string strText;
    plat::core::Color3B firstColour;
    plat::core::Color3B secondColour;
    float fSeconds = 0.0f;
};

// The quest notice toast (frame 1494): one line near the bottom of the screen for its seconds, shown in
// label 1702. A new toast replaces the one on screen at once; the window closes once its last entry ran
// out (after its own step returns). Touches pass through it.
class CWndNoticeQuestSystem : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndNoticeQuestSystem)
public:
    static constexpr int kFrameId = 1494;
    static constexpr int kTextLabel = 1702;

    int GetFrameId() const override { return kFrameId; }
    // The base's window, its step every frame, and no full-area touch button.
    bool Initialize(plat::scene::Node* parent, unsigned long flags) override;

    // Shows a toast: an empty text shows nothing; an open toast shows it at once; otherwise the toast
    // opens at the bottom of the UI area + 155. With `toChat` the text also goes to the chat (type 6,
    // orange). The int is not used.
    static void OpenWindow(const std::string& text, plat::core::Color3B firstColour, int,
                           plat::core::Color3B secondColour, bool toChat, float seconds);
    // The queue becomes this one entry, shown now.
    void AddNowText(const std::string& text, plat::core::Color3B first, plat::core::Color3B second, float seconds);
    // Behind the current entry; shown at once only when nothing was on screen. At most kMaxWaiting wait
    // behind the one on screen: a flood drops the oldest waiting one (one log line a flood).
    void AddText(const std::string& text, plat::core::Color3B first, plat::core::Color3B second, float seconds);
    // Quest toasts show a second each: ten seconds of them, so that the newest progress is never long
    // behind.
    static constexpr size_t kMaxWaiting = 10;
    // The per-frame step: the front entry's time ran out, the next shows or the toast closes.
    void OnUpdate(float dt) override;

    const std::deque<NoticeSystemElem>& GetNotices() const { return m_queueNotice; }

private:
    void ShowFront();

    std::deque<NoticeSystemElem> m_queueNotice;
    CTimer<double> m_timerNotice;
    bool m_bClosing = false;
    bool m_bDropping = false; // the queue is full and has said so
};
