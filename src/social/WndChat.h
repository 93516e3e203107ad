#pragma once
#include "ui/FrameLayer.h"

// The chat window. So far what the game connection asks of it: after the server confirmed a whisper
// target, the window switches its input to whispering to that name.
class CWndChat : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndChat)
public:
    int GetFrameId() const override;

    // The input now whispers to the chat manager's whisper target.
    void SetWhisper();
    bool IsWhisper() const { return m_bWhisper; }
    const std::string& GetWhisperName() const { return m_strWhisperName; }

private:
    bool m_bWhisper = false;
    std::string m_strWhisperName;
};
