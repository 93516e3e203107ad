#pragma once
#include <string>

#include "questwindows/WndCharacterDialog.h"
#include "ui/EventDispatcher.h"
#include "ui/FrameLayer.h"

class CGuideContent;
class CSprPack;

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
    // The layout, and the finger on the button that takes the guide on (GetNextButtonId).
    bool Initialize(plat::scene::Node* parent, unsigned long flags) override;
    // The step's text into 1371 and its title into 1382, each when the step has one.
    virtual void SetGuideContent(const CGuideContent* step);
    void OnButtonClick(plat::core::Ref* sender, int id) override;
    // The finger that shows which button takes the guide on, on the button at (0.8 width, 0.5 height);
    // null without the button or its animation.
    static plat::scene::Node* MakeFingerSprite(plat::scene::Node* button);

protected:
    virtual int GetNextButtonId() const { return kNextId; }
};

// The notice window of a notice step (kind 8): the helper's texts, and its next button 1448.
class CWndGuideNotice : public CWndGuideHelper {
    FRAME_INSTANCE_DECLARE(CWndGuideNotice)
public:
    static constexpr int kFrameId = 1316;
    static constexpr int kNoticeNextId = 1448;
    static constexpr int kPublisherLargeText = 4; // the publisher whose notice text is set in size 19
    static constexpr int kLargeTextSize = 19;
    int GetFrameId() const override { return kFrameId; }
    // The helper's layout and finger (on 1448); the text in size 19 for publisher 4.
    bool Initialize(plat::scene::Node* parent, unsigned long flags) override;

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

protected:
    // The finger goes on 1163.
    int GetNextButtonId() const override { return kOnId; }

private:
    void OnButton_On();
    void OnButton_End();
};

// The start page a window-opening step brings up: its OK closes it and finishes the guide.
class CWndGuideStartPage : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndGuideStartPage)
public:
    static constexpr int kFrameId = 1320;
    static constexpr int kOkId = 1484;
    int GetFrameId() const override { return kFrameId; }
    void OnButtonClick(plat::core::Ref* sender, int id) override;

private:
    void OnButton_Ok();
};

// The guide label of a label step (kind 0): the step's text beside the highlighted control, on the side
// the direction names (0: chosen by where the control sits). It is a child of the control, or of the
// window (placed by the control's place on the screen) when the control sits in a scrolled one.
class CWndGuideLabel : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndGuideLabel)
public:
    static constexpr int kFrameId = 1173;
    static constexpr int kTextId = 1371;
    static constexpr int kZOrder = 2000;
    int GetFrameId() const override { return kFrameId; }
    // A child of `parent` at z 2000 beside `target`; null when the label cannot be built.
    static CWndGuideLabel* OpenWindow(const std::string& text, int direction, bool relative, plat::scene::Node* parent,
                                      plat::scene::Node* target);
    // The text label aligned to the left and the top; its layout width is the width lines wrap at.
    bool Initialize(plat::scene::Node* parent, unsigned long flags) override;
    // Lays the text out on one line, or wrapped at the wrap width when it holds a line break or would
    // not fit the window's width between the text's margins; the window then takes the text's width
    // plus those margins, its height kept.
    void Make(const std::string& text);
    const std::string& GetText() const { return m_strText; }
    int GetDirection() const { return m_nDirection; }
    float GetWrapWidth() const { return m_fWrapWidth; }
    // The line from the label to its control (directions 1-8), or null.
    plat::scene::Node* GetLine() const { return m_pLine; }

private:
    // Puts the label at `position` and draws its line on the side `direction` names: a diagonal line for
    // the corners (1-4), a straight one for the sides (5-8).
    void SetPos(int direction, plat::core::Vec2 position);

    std::string m_strText;
    int m_nDirection = -1;
    float m_fWrapWidth = 0;
    plat::scene::Node* m_pLine = nullptr; // a child of the label
};

// The guide box of a box step (kinds 1 and 2): the step's text (1709) beside its target with its OK
// (1484), which dispatches "confirm" (the overlay binds it to the window's request to take the guide on);
// cancel (1078) dispatches "cancel". The box takes the height its text needs and points at its target
// with the arrow of its side; kind 2, a box over the zone, shows none. Made only by OpenWindow: no
// window of this class is opened by name.
class CWndGuideBox : public CFrameLayer, public CEventDispatcher {
    RTTI_DECLARE(CWndGuideBox)
public:
    static constexpr int kFrameId = 1312;
    static constexpr int kTextId = 1709;
    static constexpr int kOkId = 1484;
    static constexpr int kCancelId = 1078;
    static constexpr int kZOrder = 2000;
    static constexpr float kTextFontSize = 16;
    static constexpr float kMargin = 60;   // above and below the text together
    static constexpr float kOkHeight = 45; // the OK row under the text of kinds 1 and 2
    static constexpr float kNoOkCut = 38;  // what a box without OK takes off its layout's height
    static CWndGuideBox* GetInstance() { return m_pInstance; }
    static void ClearInstance() { m_pInstance = nullptr; }
    ~CWndGuideBox() override;
    int GetFrameId() const override { return kFrameId; }
    // A child of `parent` at z 2000, beside `target` on the side the direction names (0: chosen by where
    // the target sits, -1: at the parent's origin without arrow); placed by the target's place on the
    // screen when `relative`. Null when it cannot be built.
    static CWndGuideBox* OpenWindow(const std::string& text, int direction, int kind, bool relative,
                                    plat::scene::Node* parent, plat::scene::Node* target);
    void InitValue(int kind) { m_nKind = kind; }
    // The layout, and the finger on the OK button.
    bool Initialize(plat::scene::Node* parent, unsigned long flags) override;
    plat::core::Size OnResize(const plat::core::Size& size) override;
    // The text in the box and the box as high as the text needs: the text's height wrapped at the text
    // label's width, the margins and, for kinds 1 and 2, the OK row; touch layer and background anew.
    void SetFrameSizeFromLabelSize(const std::string& text);
    // Puts the box at `position` with the arrow of the direction (1-8) on the side facing its target.
    void MakeGuideBoxPos(int direction, plat::core::Vec2 position);
    bool OnControlEventHandler(CEvent* event) override;
    int GetKind() const { return m_nKind; }
    int GetDirection() const { return m_nDirection; }
    const std::string& GetText() const { return m_strText; }
    // The arrow towards the target, or null.
    plat::scene::Node* GetArrow() const { return m_pArrow; }

    static CWndGuideBox* m_pInstance;

private:
    void OnButton_Ok();
    void OnButton_Cancel();
    CWndGuideBox() = default;

    int m_nKind = 1;
    int m_nDirection = -1;
    std::string m_strText;
    plat::scene::Node* m_pArrow = nullptr; // a child of the box
};

// The skip button a forced step shows above everything: it asks before the guide ends.
class CWndGuideSkip : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndGuideSkip)
public:
    static constexpr int kFrameId = 1330;
    static constexpr int kSkipId = 1043;
    int GetFrameId() const override { return kFrameId; }
    bool OnControlEventHandler(CEvent* event) override;

private:
    void OnButton_Skip();
};

// The open-contents window of a step that shows newly opened contents (kind 4): up to three of the
// images the step's key names ("a,b,c", each "guide/<name>.png"), side by side in the window's middle,
// with the helper's texts; 1448 takes the guide on, 1043 asks to skip it.
class CWndGuideOpenContents : public CWndGuideHelper {
    FRAME_INSTANCE_DECLARE(CWndGuideOpenContents)
public:
    static constexpr int kFrameId = 1604;
    static constexpr int kSkipId = 1043;
    static constexpr int kOpenNextId = 1448;
    static constexpr int kImageIds[3] = {1529, 1540, 1548};
    int GetFrameId() const override { return kFrameId; }
    // The layout alone: no finger.
    bool Initialize(plat::scene::Node* parent, unsigned long flags) override;
    void SetGuideContent(const CGuideContent* step) override;
    void OnButtonClick(plat::core::Ref* sender, int id) override;
    // How many of the step's images loaded and show.
    int GetShownImageCount() const { return m_nShown; }

protected:
    int GetNextButtonId() const override { return kOpenNextId; }

private:
    void OnButton_OpenNext();
    void OnButton_Skip();
    int m_nShown = 0;
};

// The image window of an image step (kind 9): the picture "guide/<name>.png" in 1518; any of its controls
// takes the guide on.
class CWndGuideImage : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndGuideImage)
public:
    static constexpr int kFrameId = 1160;
    static constexpr int kOkId = 1484;
    static constexpr int kPictureId = 1518;
    static constexpr int kZOrder = 2000;
    ~CWndGuideImage() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long flags) override;
    // False, the picture left as it was, when the image does not load.
    bool SetImage(const std::string& name);
    bool OnControlEventHandler(CEvent* event) override;
};

// The start box a window-opening step brings up: its label, and the guide's arrow pack held while it is
// open.
class CWndGuideStartBox : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndGuideStartBox)
public:
    static constexpr int kFrameId = 1319;
    static constexpr int kTextId = 1371;
    ~CWndGuideStartBox() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long flags) override;
    // The arrow pack, null when it cannot be read.
    const CSprPack* GetArrowPack() const { return m_pArrows; }

private:
    CSprPack* m_pArrows = nullptr;
};

// The NPC dialogue of a dialogue step (kinds 6 and 7), on the character dialogue's layout: one line,
// typed at 0.05 s a character, with the guide's skip button 1043 in place of the text skip. A tap while
// it types shows the whole line; the next takes the guide on. The HUD hides while it is open.
class CWndGuideDialog : public CWndCharacterDialog {
    FRAME_INSTANCE_DECLARE(CWndGuideDialog)
public:
    ~CWndGuideDialog() override;
    bool Initialize(plat::scene::Node* parent, unsigned long flags) override;
    // The speaker (the player's name when the line has none), the typed text and the portrait.
    void SetDialog(const QuestDialogue& line);
    void ClickConfirm() override;
    void OnBnClickedDailogTextSkipButton() override;
    void OnBnClickedGuideSkipButton() override;
    void DeleteAndShow() override {}
    void RequestCompleteQuest() override {}
};

// What a guide window's own button does: the step it shows is done, the next one shows (or the guide,
// with none left, is finished).
void AdvanceGuideFromWindow();
