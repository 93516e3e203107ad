#pragma once
#include <string>

#include "ui/FrameLayer.h"

class CGuideContent;

// The helper window of a guide step that needs no window of its own (kind 3): the step's title and text,
// and a button that takes the guide to its next step.
class CWndGuideHelper : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndGuideHelper)
public:
    static constexpr int kFrameId = 1313;
    static constexpr int kNextId = 1043;
    static constexpr int kTextId = 1371;
    static constexpr int kTitleId = 1382;

    int GetFrameId() const override { return kFrameId; }
    // The step's text into 1371 and its title into 1382, each when the step has one.
    virtual void SetGuideContent(const CGuideContent* step);
    void OnButtonClick(plat::core::Ref* sender, int id) override;

protected:
    virtual int GetNextButtonId() const { return kNextId; }
};

// The notice window of a notice step (kind 8): the helper's texts, and its next button 1448.
class CWndGuideNotice : public CWndGuideHelper {
    FRAME_INSTANCE_DECLARE(CWndGuideNotice)
public:
    static constexpr int kFrameId = 1316;
    static constexpr int kNoticeNextId = 1448;
    int GetFrameId() const override { return kFrameId; }

protected:
    int GetNextButtonId() const override { return kNoticeNextId; }
};

// A helper a window-opening step brings up: 1163 takes the guide on, 1043 ends it at once (no question).
class CWndGuideHelperNPC : public CWndGuideHelper {
    FRAME_INSTANCE_DECLARE(CWndGuideHelperNPC)
public:
    static constexpr int kFrameId = 1315;
    static constexpr int kEndId = 1043;
    static constexpr int kOnId = 1163;
    int GetFrameId() const override { return kFrameId; }
    void OnButtonClick(plat::core::Ref* sender, int id) override;
};

// The start page a window-opening step brings up: its OK closes it and finishes the guide.
class CWndGuideStartPage : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndGuideStartPage)
public:
    static constexpr int kFrameId = 1320;
    static constexpr int kOkId = 1484;
    int GetFrameId() const override { return kFrameId; }
    void OnButtonClick(plat::core::Ref* sender, int id) override;
};

// The guide label of a label step (kind 0): the step's text beside the highlighted control, as a child
// of it, on the side the direction names (0: chosen by where the control sits).
class CWndGuideLabel : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndGuideLabel)
public:
    static constexpr int kFrameId = 1173;
    static constexpr int kTextId = 1371;
    static constexpr int kZOrder = 2000;
    int GetFrameId() const override { return kFrameId; }
    // Null when the label cannot be built.
    static CWndGuideLabel* OpenWindow(const std::string& text, int direction, plat::scene::Node* target);
    const std::string& GetText() const { return m_strText; }
    int GetDirection() const { return m_nDirection; }
    // The line from the label to its control (directions 1-8), or null.
    plat::scene::Node* GetLine() const { return m_pLine; }

private:
    // Puts the label at `position` and draws its line on the side `direction` names: a diagonal line for
    // the corners (1-4), a straight one for the sides (5-8).
    void SetPos(int direction, plat::core::Vec2 position);

    std::string m_strText;
    int m_nDirection = -1;
    plat::scene::Node* m_pLine = nullptr; // a child of the label
};

// The skip button a forced step shows above everything: it asks before the guide ends.
class CWndGuideSkip : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndGuideSkip)
public:
    static constexpr int kFrameId = 1330;
    static constexpr int kSkipId = 1043;
    int GetFrameId() const override { return kFrameId; }
    bool OnControlEventHandler(CEvent* event) override;
};

// What a guide window's own button does: the step it shows is done, the next one shows (or the guide,
// with none left, is finished).
void AdvanceGuideFromWindow();
