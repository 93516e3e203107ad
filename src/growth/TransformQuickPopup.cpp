/*
 * Supplies the data behind the small popup that transforms the player directly. The shared popup,
 * grade and list templates ask the specialisations here for a card by id, the quick slots, the
 * cards of a grade and the refusal text. The selection itself is made in QuickPopupTransforms,
 * which takes the table as an argument and reads the player and the owned counts from their
 * singletons.
 */
#include "growth/TransformQuickPopup.h"

#include <algorithm>

#include "data/LocalText.h"
#include "features/PropTransform.h"
#include "growth/CardPagesImpl.h"
#include "growth/PetWindows.h"
#include "growth/TransForm.h"
#include "growth/TransformCard.h"
#include "growth/TransformWindow.h"
#include "shell/SystemNotice.h"
#include "ui/Event.h"
#include "world/User2D.h"

FRAME_INSTANCE_IMPLEMENT(CWndTransformQuickPopup, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CTabTransformQuickPopupGrade, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CTabTransformQuickPopupList, CFrameLayer)

namespace {

// True when any class slot of the card equals the given class.
bool Serves(const PropTransform& card, int playerClass) {
    return std::find(std::begin(card.classes), std::end(card.classes), playerClass) != std::end(card.classes);
}

} // namespace

std::vector<PropTransform*> QuickPopupTransforms(const std::vector<PropTransform*>& table, int grade) {
    // Stays empty without an active player or card state, so callers need no null test. The
    // pointers in it belong to the table.
    std::vector<PropTransform*> list;
    CUser2D* player = CUser2D::GetActiveUser();
    CTransForm* cards = CTransForm::GetInstance();
    if (!player || !cards) return list;
    // Only owned cards are kept, so of the owned-then-not-owned candidates the owned ones remain.
    for (int g = grade > 0 ? grade : 7; g >= (grade > 0 ? grade : 0); --g)
        for (PropTransform* card : table)
            if (card && card->grade == g && card->race == player->GetRace() && Serves(*card, player->GetClass()) &&
                cards->GetCountTransForm(card->transformId) > 0)
                list.push_back(card);
    // Grade 5 makes one pass, for g = 5 alone. Grade 0 or below makes eight, from 7 down to 0, so
    // higher grades come first and cards keep the table's order within a grade.
    return list;
}

// ---- the popup and its pages ------------------------------------------------------------------------

template <> PropTransform* TransformCards::Find(int transformId) {
    // Null for an absent table, so a caller has to test the result before using it.
    CPropTransform* table = CPropTransform::GetInstance();
    return table ? table->GetAt(transformId) : nullptr;
}

template <> std::vector<int> TransformCards::QuickSlots() {
    CTransForm* cards = CTransForm::GetInstance();
    // No card state reads as no quick slots.
    return cards ? cards->GetTransformQuickList() : std::vector<int>{};
}

template <> std::vector<PropTransform*> TransformCards::GradeCards(int grade) {
    CPropTransform* table = CPropTransform::GetInstance();
    // An absent table is passed on as an empty one and gives an empty list.
    return QuickPopupTransforms(table ? table->GetArrayTransform() : std::vector<PropTransform*>{}, grade);
}

template <> void TransformCards::ShowRefusal() {
    ShowSystemText(LocalText("현재 위치에선 사용할 수 없습니다."));
}

// These three stand after the specialisations they rely on, since a specialisation may not be
// declared once the general version has been instantiated.
template class TCardQuickPopup<TransformCards>;
template class TQuickPopupGrade<TransformCards>;
template class TQuickPopupList<TransformCards>;

CWndTransformQuickPopup::~CWndTransformQuickPopup() {
    // The shared pointer is cleared only by its current owner, so an old popup destroyed late
    // cannot unregister its successor.
    if (m_pInstance == this) m_pInstance = nullptr;
}

CTabTransformQuickPopupGrade::~CTabTransformQuickPopupGrade() {
    if (m_pInstance == this) m_pInstance = nullptr;
}

CTabTransformQuickPopupList::~CTabTransformQuickPopupList() {
    if (m_pInstance == this) m_pInstance = nullptr;
}

// ---- Installed by the floor list.
void InstallTransformQuickPopup() {
    // The popup gets a frame id of its own; its two pages are registered by class only.
    INSTALL_FRAME_WINDOW(CWndTransformQuickPopup, CWndTransformQuickPopup::kFrameId);
    INSTALL_RTTI_CLASS(CTabTransformQuickPopupGrade);
    INSTALL_RTTI_CLASS(CTabTransformQuickPopupList);
}
