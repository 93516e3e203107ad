#pragma once
#include <deque>
#include <string>

#include "core/Timer.h"
#include "platform/core/geometry.h"
#include "questwindows/WndNoticeQuestSystem.h"
#include "ui/FrameLayer.h"

// The queue of a toast window: the front entry is on its label until its own timer runs out, then the
// next one; the window closes once the last ran out (after its own step returns). A notice that comes
// before the close has run keeps the window open and shows at once.
class CNoticeQueue {
public:
    // Toasts waiting behind the one on screen: a minute of the usual 3 s toasts. A flood drops the
    // oldest waiting one, so that a notice raised now still shows within a minute.
    static constexpr size_t kMaxWaiting = 20;

    explicit CNoticeQueue(int labelId) : m_nLabelId(labelId) {}

    // Behind the entries waiting (the oldest waiting dropped when kMaxWaiting wait already); shown at
    // once only when none was on screen.
    void Add(CFrameLayer& window, NoticeSystemElem notice);
    // The queue becomes this one entry, shown now.
    void AddNow(CFrameLayer& window, NoticeSystemElem notice);
    // The per-frame expiry; the window's step stops and its deletion is scheduled once the queue ran dry.
    void Step(CFrameLayer& window, const char* stepKey);
    const std::deque<NoticeSystemElem>& Entries() const { return m_queue; }

private:
    void ShowFront(CFrameLayer& window);
    // A close scheduled when the queue ran dry is called off: a notice came before it ran.
    void KeepOpen(CFrameLayer& window);

    int m_nLabelId;
    std::deque<NoticeSystemElem> m_queue;
    CTimer<double> m_timer;
    bool m_bClosing = false;
    bool m_bDropping = false; // the queue is full and has said so: one log line a flood
    std::string m_strCloseKey;
};

// The system toast (frame 1452): short notices 193 points above the HUD's centre, one after the other,
// each in label 1702 for its own seconds. Touches pass through it.
class CWndNoticeSystem : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndNoticeSystem)
public:
    using Notice = NoticeSystemElem;

    static constexpr int kTextLabel = 1702;

    int GetFrameId() const override;
    // The base's window, its step every frame, and no full-area touch button.
    bool Initialize(plat::scene::Node* parent, unsigned long flags) override;
    // The per-frame step: the front notice's time ran out, the next shows or the window closes.
    void OnUpdate(float dt) override;

    // Shows a notice: opens the window when it is not open, then queues the text behind the notices
    // already waiting, or drops them and shows it at once when `now` is set. With `copyToChat` the text, its markup
    // tags removed, also goes to the chat as a white system line (chat type 6 whatever the int says). An empty text
    // does nothing (null). A window the root layer refuses drops the toast, not the chat line.
    static CWndNoticeSystem* OpenWindow(const std::string& text, plat::core::Color3B colour, int,
                                        plat::core::Color3B outline, bool copyToChat, float seconds, bool now);

    // Behind the notices waiting; shown at once only when none was on screen.
    void AddText(Notice notice);
    // The queue becomes this one notice, shown now.
    void AddNowText(Notice notice);
    // The notice on screen first, then those waiting.
    const std::deque<Notice>& GetNotices() const { return m_queue.Entries(); }

private:
    CNoticeQueue m_queue{kTextLabel};
};

// The operator's toast (frame 1310): 248 points above the HUD's centre, above the system toast; a new
// notice always replaces the one showing (label 1277).
class CWndNoticeSystemGM : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndNoticeSystemGM)
public:
    static constexpr int kTextLabel = 1277;

    int GetFrameId() const override;
    bool Initialize(plat::scene::Node* parent, unsigned long flags) override;
    void OnUpdate(float dt) override;

    // Without `show` no window is touched; with `copyToChat` the text, its tags removed, goes to the chat
    // pale yellow with the given chat type. An empty text does nothing (null).
    static CWndNoticeSystemGM* OpenWindow(const std::string& text, plat::core::Color3B colour, int chatType,
                                          plat::core::Color3B outline, bool copyToChat, float seconds, bool show);

    // Empties the queue first: the notice replaces the one showing.
    void AddText(NoticeSystemElem notice);
    const std::deque<NoticeSystemElem>& GetNotices() const { return m_queue.Entries(); }
    void OnBnClickedGmNoticeMessage() {}

private:
    CNoticeQueue m_queue{kTextLabel};
};
