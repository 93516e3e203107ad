#pragma once
#include <deque>
#include <string>

#include "ui/FrameLayer.h"

// One queued line of the contents remote talk: the speaker's name, the line and the portrait icon key.
struct ContentsRemoveTalk {
    std::string strName;
    std::string strText;
    std::string strPortrait;
};

// The slide-in at the left of the field in which an NPC speaks about game content from afar (3148,
// 3149): lines queue and show one after another, four seconds each, the text typed out beside a small
// portrait; when the queue runs dry the panel slides out and closes. While the quest remote talk shows,
// this panel is hidden and its queue waits. The HUD's left pane slides out of the way while it shows.
class CWndContentsRemoteTalk : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndContentsRemoteTalk)
public:
    static constexpr float kLineSeconds = 4.0f;
    static constexpr int kName = 1371;
    static constexpr int kText = 1382;
    static constexpr int kPortrait = 1518;
    static constexpr int kSkip = 1043;

    ~CWndContentsRemoteTalk() override;
    int GetFrameId() const override { return 1120; }
    // Any control event retires the shown line at once.
    bool OnControlEventHandler(CEvent* event) override;

    // Queues a line, opening the panel when needed; null when it cannot open.
    static CWndContentsRemoteTalk* OpenWindow(const std::string& name, const std::string& text,
                                              const std::string& portrait);
    // Appends a line; the only one shows at once.
    void AddText(const ContentsRemoveTalk& line);
    // Shows the front line and starts its four seconds.
    void NextRemoteTalk();
    // The step that retires the front line; nothing while the panel is hidden.
    void OnTalkStep(float dt);

    size_t GetQueueSize() const { return m_queue.size(); }
    // The line on screen (the front of the queue), empty strings without one.
    ContentsRemoveTalk GetShown() const { return m_queue.empty() ? ContentsRemoveTalk() : m_queue.front(); }
    // The portrait key whose picture the icon shows, empty before any.
    const std::string& GetPortraitShown() const { return m_strPortraitShown; }

private:
    std::deque<ContentsRemoveTalk> m_queue;
    std::string m_strPortraitShown;
    bool m_bClosing = false;
};
