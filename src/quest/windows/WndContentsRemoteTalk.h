#pragma once
#include <string>

#include "ui/FrameLayer.h"

// The remote talk that slides in with an NPC portrait (3148, 3149). So far the texts it shows: the
// portrait's and the speaker's names and the line.
class CWndContentsRemoteTalk : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndContentsRemoteTalk)
public:
    int GetFrameId() const override;

    // Opens the slide-in (or reuses the open one) with its texts; null when it cannot open.
    static CWndContentsRemoteTalk* OpenWindow(const std::string& portrait, const std::string& name,
                                              const std::string& text);

    const std::string& GetPortrait() const { return m_strPortrait; }
    const std::string& GetSpeaker() const { return m_strName; }
    const std::string& GetText() const { return m_strText; }

private:
    std::string m_strPortrait;
    std::string m_strName;
    std::string m_strText;
};
