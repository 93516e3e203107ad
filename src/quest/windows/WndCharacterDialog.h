#pragma once
#include <vector>

#include "data/QuestDialogue.h"
#include "ui/FrameLayer.h"

// The NPC dialogue window. So far what the back key and the root layer need of it: the lines of one
// conversation, the line shown, and the skip that goes to the conversation's last line (the line that
// ends it) instead of closing the window. The portrait, the speech label and the answers come with the
// quest windows.
class CWndCharacterDialog : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndCharacterDialog)
public:
    ~CWndCharacterDialog() override;
    int GetFrameId() const override { return 1023; }

    // Starts a conversation at its first line.
    void SetDialogues(std::vector<QuestDialogue> lines);
    // The dialogue moment the window was opened with (0: a plain talk).
    void SetWhen(int when) { m_nWhen = when; }
    int GetWhen() const { return m_nWhen; }
    // Skips ahead to the last line; the window stays open.
    virtual void SkipDialog();

    const std::vector<QuestDialogue>& GetDialogues() const { return m_vecDialogue; }
    // The shown line's position, -1 without a conversation.
    int GetLine() const { return m_nLine; }

private:
    std::vector<QuestDialogue> m_vecDialogue;
    int m_nLine = -1;
    int m_nWhen = 0;
};
