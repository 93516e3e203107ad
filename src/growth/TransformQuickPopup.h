#pragma once
#include <vector>

#include "platform/core/geometry.h"
#include "ui/FrameLayer.h"

class CPanelTransformCard;
struct PropTransform;

// The small popup at the screen's left edge that transforms the player without the transform window:
// the quick slots, or the owned cards of a grade that serve the player's class. One at a time.
class CWndTransformQuickPopup : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndTransformQuickPopup)
public:
    enum { kFrameId = 1421 };
    enum Control { kTabQuick = 1686, kTabGrade = 1690, kTransformWindow = 1043, kBack = 1054, kClose = 1055, kListPlace = 1035 };
    ~CWndTransformQuickPopup() override;
    int GetFrameId() const override { return kFrameId; }

    static CWndTransformQuickPopup* OpenWindow();
    plat::scene::Node* MakeCustomControl(CPropWndCtrl* record) override;
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    bool OnControlEventHandler(CEvent* event) override;

    void OnTab_Tab1(CEvent* event);
    void OnTab_Tab2(CEvent* event);
    // Into the transform window's quick slots; refused inside the zones where cards are not used.
    void OnButton_Button1(CEvent* event);
    void SetBackBtnView();

private:
    plat::core::Vec2 m_ptListPos;
};

// The quick popup's grade page: seven grade buttons handing over to the list page.
class CTabTransformQuickPopupGrade : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CTabTransformQuickPopupGrade)
public:
    enum { kFrameId = 1424 };
    ~CTabTransformQuickPopupGrade() override;
    int GetFrameId() const override { return kFrameId; }
    bool OnControlEventHandler(CEvent* event) override;
    void ShowGrade(int grade);
};

// The quick popup's list page: six cards on six select buttons, the quick slots or a grade's cards in
// pages of six.
class CTabTransformQuickPopupList : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CTabTransformQuickPopupList)
public:
    enum { kFrameId = 1427 };
    enum Control { kPrev = 1043, kNext = 1054, kPage = 1371, kFirstSelect = 1055 };
    static constexpr int kCards = 6;
    ~CTabTransformQuickPopupList() override;
    int GetFrameId() const override { return kFrameId; }

    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    bool OnControlEventHandler(CEvent* event) override;

    void SetQuickTransformCard();
    void SetGradeTransformCard(int grade);
    void SetTransformListPage(int page);
    void SetPageBtn();
    void OnButton_Select(CEvent* event);
    CPanelTransformCard* GetCard(int i) const { return i >= 0 && i < kCards ? m_pTransformCard[i] : nullptr; }
    plat::scene::Node* GetSelectButton(int i) const { return i >= 0 && i < kCards ? m_pSelectButton[i] : nullptr; }
    int GetCurPage() const { return m_nCurPage; }
    int GetMaxPage() const { return m_nMaxPage; }
    const std::vector<PropTransform*>& GetShowTransform() const { return m_vecShowTransform; }

private:
    CPanelTransformCard* m_pTransformCard[kCards] = {};
    plat::scene::Node* m_pSelectButton[kCards] = {};
    std::vector<PropTransform*> m_vecShowTransform;
    int m_nCurPage = 0;
    int m_nMaxPage = 0;
};

// The cards the quick popup lists for a grade (0: all, grade 7 first): the owned cards of the player's
// race that serve the player's class, in card id order within a grade.
std::vector<PropTransform*> QuickPopupTransforms(const std::vector<PropTransform*>& table, int grade);
