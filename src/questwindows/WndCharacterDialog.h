#pragma once
#include <deque>
#include <string>
#include <vector>

#include "data/QuestDialogue.h"
#include "ui/FrameLayer.h"

class CButtonControl;
class CLabel;
class CLabelControl;
namespace plat::scene {
class Sprite;
}
namespace plat::spine {
class SkeletonAnimation;
}

// The NPC dialogue: the lines of one conversation, one a tap, each typed out beside the speaker's
// skeleton (spine/npc/<key>) or, without one, the flat portrait. After the last line the next tap ends
// the talk: an end dialogue opens the quest popup, any other sends the answer (576). While it is open
// the character stands still and the bot hunts and collects no more.
//
// The tutorial's dialogue derives from it and overrides the operations marked virtual.
class CWndCharacterDialog : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndCharacterDialog)
public:
    // The moment of the talk: 0 a quest's begin dialogue, 1 a plain talk, 2 a quest's end dialogue.
    enum eWhen { WHEN_BEGIN = 0, WHEN_TALK = 1, WHEN_END = 2 };

    static constexpr int kTextLabel = 1702;
    static constexpr int kNameLabel = 1162;
    static constexpr int kSkipButton = 1163;
    static constexpr int kGuideSkipButton = 1043;
    static constexpr int kPictureAnchor = 1518;
    static constexpr int kCommandButton = 16;
    static constexpr int kTouchLayer = 999999;
    static constexpr float kTypingSeconds = 0.05f;

    ~CWndCharacterDialog() override;
    int GetFrameId() const override { return 1023; }
    bool Initialize(plat::scene::Node* parent, unsigned long flags) override;
    bool OnControlEventHandler(CEvent* event) override;
    void OnButtonClick(plat::core::Ref* sender, int tag) override;

    // Appends copies of the lines behind those still pending and, with any, shows the front one. The
    // flag and the key are the callers' and not used here.
    void SetDialog(bool npcRequest, const std::string& npcKey, const std::vector<QuestDialogue>& lines, eWhen when,
                   int category, int index);
    // Drops the lines not yet shown: the next tap ends the talk.
    void Clear() { m_deqDialogue.clear(); }
    eWhen GetWhen() const { return m_eWhen; }
    // The command (talk) button, built once.
    void MakeCommandButton();

    virtual void TalkLoadImage(std::string portrait, bool slide);
    // The next line, or the end of the talk. Taps within the quest messages' send delay are dropped.
    virtual void ClickConfirm();
    // The back key's and the skip button's way out: the remaining lines dropped, then the same answer.
    virtual void SkipDialog();
    virtual void DeleteAndShow() {}
    // With no line left: the popup (end dialogue) or the answer (576), then the window closes.
    virtual void RequestCompleteQuest();
    virtual void OnBnClickedDailogTextSkipButton();
    virtual void OnBnClickedGuideSkipButton() {}

    // What the window shows, for its callers and tests.
    size_t GetPendingCount() const { return m_deqDialogue.size(); }
    std::string GetShownName() const;
    std::string GetShownText() const;
    bool IsTypingDone() const;
    const std::string& GetImagePath() const { return m_strImagePath; }
    bool HasSkeleton() const { return m_pSkeleton != nullptr; }
    bool HasPortrait() const { return m_pPortrait != nullptr; }
    const plat::scene::Node* GetPicture() const;

protected:
    // Shows a line (name, typed text, picture).
    void ShowLine(const QuestDialogue& line, bool slide);
    int GetCategory() const { return m_nCategory; }
    int GetIndex() const { return m_nIndex; }

private:
    void RemovePicture();
    void OnButton_Text();
    void OnButton_TouchLayer();

    std::deque<QuestDialogue> m_deqDialogue;
    eWhen m_eWhen = WHEN_BEGIN;
    bool m_bNpcRequest = false;
    std::string m_strImagePath;
    int m_nCategory = 0;
    int m_nIndex = 0;
    plat::scene::Sprite* m_pPortrait = nullptr; // children of the window
    plat::spine::SkeletonAnimation* m_pSkeleton = nullptr;
    CLabelControl* m_pNameLabel = nullptr;
    CButtonControl* m_pCommandButton = nullptr;
};
