#pragma once
#include "ui/FrameLayer.h"

class CListControl;
struct PropGameNotice;

// The pending notices that drop from the menu bar's notice button (frame 1016): one row per notice the
// badge manager shows, in the notice table's order. Up to four rows the list shrinks to fit them (50
// points a row, its top edge kept); more scroll. A tap marks the notice seen and opens its window; a
// row's dismiss button marks it seen and takes the row away; the last one dismissed closes the window.
class CWndGameNotice : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndGameNotice)
public:
    static constexpr int kFrameId = 1016;
    static constexpr int kList = 1423;
    static constexpr float kRowHeight = 50;
    static constexpr int kFittedRows = 4;

    ~CWndGameNotice() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long flags) override;
    bool OnControlEventHandler(CEvent* event) override;

    void UpdateListInfo();
    // After a dismissal: the row goes (more than four) or the rows are rebuilt; an empty list closes.
    void DeleteList(plat::scene::Node* panel);
    // A row was tapped.
    void OnList_Listctrl1(CEvent* event);
    CListControl* GetList();

private:
    // The list's layout height and top edge, taken before the first fit.
    float m_fLayoutHeight = -1;
    float m_fTop = 0;
};

// One row of the notice list (frame 1018): the notice's icon 1518, its text 1371 and the dismiss button
// 1043. Made directly, not through the root layer.
class CWndGameNoticeList : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndGameNoticeList)
public:
    static constexpr int kFrameId = 1018;
    static constexpr int kIcon = 1518;
    static constexpr int kText = 1371;
    static constexpr int kDismiss = 1043;

    static CWndGameNoticeList* create();
    int GetFrameId() const override { return kFrameId; }
    bool OnControlEventHandler(CEvent* event) override;
    void OnButtonClick(plat::core::Ref* sender, int tag) override;

    void InitInfo(PropGameNotice* record, plat::scene::Node* panel);
    // Opens the notice's window, selects its tab and presses its control; nothing without a target.
    void OnShortcut();
    void OnButton_Button1();
    const PropGameNotice* GetRecord() const { return m_pRecord; }

private:
    PropGameNotice* m_pRecord = nullptr;
    plat::scene::Node* m_pPanel = nullptr;
};

// The exit window (frame 1572, z 902): asks whether to quit. The publisher hears that the game pauses
// while it is open and resumes when it goes without quitting; quitting reports the exit and ends the game.
class CWndGameOut : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndGameOut)
public:
    static constexpr int kFrameId = 1572;
    static constexpr int kText = 1371;
    static constexpr int kCancel = 1043;
    static constexpr int kQuit = 1055;

    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long flags) override;
    void onExit() override;
    void OnButtonClick(plat::core::Ref* sender, int tag) override;

    void SetUp();
    void OnBnClickedButton1();
    void OnBnClickedButton3();

private:
    int m_nQuitting = 0;
};
