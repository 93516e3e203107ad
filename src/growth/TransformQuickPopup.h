#pragma once
#include <vector>

#include "growth/TransformCard.h"
#include "ui/FrameLayer.h"

struct PropTransform;

// Instantiated with the transform screens' sources.
extern template class TCardQuickPopup<TransformCards>;
extern template class TQuickPopupGrade<TransformCards>;
extern template class TQuickPopupList<TransformCards>;

// The small popup at the screen's left edge that transforms the player without the transform window:
// the quick slots, or the owned cards of a grade that serve the player's class. One at a time.
class CWndTransformQuickPopup : public TCardQuickPopup<TransformCards> {
    FRAME_INSTANCE_DECLARE(CWndTransformQuickPopup)
public:
    enum { kFrameId = 1421 };
    enum { kTransformWindow = kWindowButton, kListPlace = TransformCards::kListPlace };
    ~CWndTransformQuickPopup() override;
    int GetFrameId() const override { return kFrameId; }
};

// The quick popup's grade page: seven grade buttons handing over to the list page.
class CTabTransformQuickPopupGrade : public TQuickPopupGrade<TransformCards> {
    FRAME_INSTANCE_DECLARE(CTabTransformQuickPopupGrade)
public:
    enum { kFrameId = 1424 };
    ~CTabTransformQuickPopupGrade() override;
    int GetFrameId() const override { return kFrameId; }
};

// The quick popup's list page: six cards on six select buttons, the quick slots or a grade's cards in
// pages of six.
class CTabTransformQuickPopupList : public TQuickPopupList<TransformCards> {
    FRAME_INSTANCE_DECLARE(CTabTransformQuickPopupList)
public:
    enum { kFrameId = 1427 };
    ~CTabTransformQuickPopupList() override;
    int GetFrameId() const override { return kFrameId; }

    void SetQuickTransformCard() { ShowQuickSlots(); }
    void SetGradeTransformCard(int grade) { ShowGradeCards(grade); }
    void SetTransformListPage(int page) { ShowListPage(page); }
    const std::vector<PropTransform*>& GetShowTransform() const { return GetShown(); }
};

// The cards the quick popup lists for a grade (0: all, grade 7 first): the owned cards of the player's
// race that serve the player's class, in card id order within a grade.
std::vector<PropTransform*> QuickPopupTransforms(const std::vector<PropTransform*>& table, int grade);
