#pragma once
#include <string>

#include "ui/FrameLayer.h"

// The banner at the top of a battle (frame 1130): a text line, the blinking arrow of the player's side
// (opacity 255 and 100 in turn, 0.5 s each) and the end countdown, after which it closes by itself. A
// passing notice closes it after 2 s.
class CWndBattleFieldNotice : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndBattleFieldNotice)
public:
    enum { kLabelText = 1371, kArrowRed = 1529, kArrowBlue = 1518 };
    static constexpr std::size_t kLongestText = 511;

    ~CWndBattleFieldNotice() override;
    int GetFrameId() const override;
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    void OnUpdate(float dt) override;

    void SetNotice(const std::string& text);
    void SetArrow(int side, const std::string& text);
    // Counts `seconds` down in the format's one "%s"; the window goes once they are below 0.
    void SetEndCount(double seconds, const std::string& format);
    void Destroy();

    // The format with its first "%s" replaced by the number and "%%" by "%"; any other conversion is
    // kept as written, so a text from the tables never reads arguments that are not there. Cut to
    // kLongestText bytes.
    static std::string FormatCount(const std::string& format, int seconds);

private:
    void SetText(const std::string& text);
    void DeleteLater();

    float m_fSeconds = 0;
    std::string m_strFormat;
    bool m_bCounting = false;
};
