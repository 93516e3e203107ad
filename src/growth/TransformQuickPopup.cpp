#include "growth/TransformQuickPopup.h"

#include <algorithm>

#include "app/shell/Resolution.h"
#include "app/shell/SystemNotice.h"
#include "data/LocalText.h"
#include "data/features/PropTransform.h"
#include "growth/PetTabs.h"
#include "growth/PetWindows.h"
#include "growth/TransForm.h"
#include "growth/TransformCard.h"
#include "growth/TransformWindow.h"
#include "ui/ActionFactory.h"
#include "platform/scene/menu_item.h"
#include "ui/ButtonControl.h"
#include "ui/Event.h"
#include "ui/RootLayer.h"
#include "ui/controls/TabControl.h"
#include "world/User2D.h"
#include "world/Zone2D.h"

using plat::core::Vec2;
using plat::scene::Node;

FRAME_INSTANCE_IMPLEMENT(CWndTransformQuickPopup, CFrameLayer)
static const CFrameLayerFinder s_transformQuickFinder(CWndTransformQuickPopup::kFrameId, "CWndTransformQuickPopup");
FRAME_INSTANCE_IMPLEMENT(CTabTransformQuickPopupGrade, CFrameLayer)
static const CFrameLayerFinder s_transformGradeFinder(CTabTransformQuickPopupGrade::kFrameId, "CTabTransformQuickPopupGrade");
FRAME_INSTANCE_IMPLEMENT(CTabTransformQuickPopupList, CFrameLayer)
static const CFrameLayerFinder s_transformListFinder(CTabTransformQuickPopupList::kFrameId, "CTabTransformQuickPopupList");

namespace {

void ShowNode(CFrameLayer* page, int id, bool visible) {
    if (Node* node = page->GetNodeAt(static_cast<unsigned>(id))) node->setVisible(visible);
}

bool Serves(const PropTransform& card, int playerClass) {
    return std::find(std::begin(card.classes), std::end(card.classes), playerClass) != std::end(card.classes);
}

} // namespace

std::vector<PropTransform*> QuickPopupTransforms(const std::vector<PropTransform*>& table, int grade) {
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
    return list;
}

// ---- the popup ---------------------------------------------------------------------------------------

CWndTransformQuickPopup::~CWndTransformQuickPopup() {
    if (m_pInstance == this) m_pInstance = nullptr;
}

CWndTransformQuickPopup* CWndTransformQuickPopup::OpenWindow() {
    CRootLayer* root = CRootLayer::PeekInstance();
    if (!root) return nullptr;
    root->DeleteFrame("CWndTransformQuickPopup");
    auto* popup = dynamic_cast<CWndTransformQuickPopup*>(root->OpenUIFrame("CWndTransformQuickPopup", -1, true, false));
    if (popup)
        if (CActionFactory* actions = CActionFactory::GetInstance()) actions->UIAction(popup, 1);
    return popup;
}

Node* CWndTransformQuickPopup::MakeCustomControl(CPropWndCtrl* record) {
    if (record && record->m_nId == kListPlace) m_ptListPos = GetControlPos(record);
    return nullptr;
}

bool CWndTransformQuickPopup::Initialize(Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    BuildQuickPopup(this, m_ptListPos, "CTabTransformQuickPopupGrade", "CTabTransformQuickPopupList", kTabQuick, kTabGrade, kBack);
    if (CTabTransformQuickPopupList* list = CTabTransformQuickPopupList::GetInstance()) list->SetQuickTransformCard();
    return built;
}

bool CWndTransformQuickPopup::OnControlEventHandler(CEvent* event) {
    if (!event) return true;
    switch (event->GetControlId()) {
    case kTransformWindow: OnButton_Button1(event); break;
    case kBack:
    case kTabGrade: OnTab_Tab2(event); break;
    case kClose: Delete(); break;
    case kTabQuick: OnTab_Tab1(event); break;
    default: break;
    }
    return true;
}

void CWndTransformQuickPopup::OnTab_Tab1(CEvent*) {
    CTabTransformQuickPopupList* list = CTabTransformQuickPopupList::GetInstance();
    ShowQuickPopupPage(this, kBack, list, CTabTransformQuickPopupGrade::GetInstance());
    if (list) list->SetQuickTransformCard();
}

void CWndTransformQuickPopup::OnTab_Tab2(CEvent*) {
    ShowQuickPopupPage(this, kBack, CTabTransformQuickPopupGrade::GetInstance(), CTabTransformQuickPopupList::GetInstance());
}

void CWndTransformQuickPopup::SetBackBtnView() {
    ShowNode(this, kBack, true);
}

void CWndTransformQuickPopup::OnButton_Button1(CEvent*) {
    const CZone2D* zone = CZone2D::GetInstance();
    if (zone && (zone->GetInstanceType() == 21 || zone->GetInstanceType() == 26))
        return ShowSystemText(LocalText("현재 위치에선 사용할 수 없습니다."));
    if (auto* window = dynamic_cast<CWndTransformWindow2*>(CFrameLayer::OpenUIFrame("CWndTransformWindow2", 0, true, true)))
        window->SetQuick();
    Delete();
}

// ---- the grade page ----------------------------------------------------------------------------------

CTabTransformQuickPopupGrade::~CTabTransformQuickPopupGrade() {
    if (m_pInstance == this) m_pInstance = nullptr;
}

bool CTabTransformQuickPopupGrade::OnControlEventHandler(CEvent* event) {
    static constexpr std::pair<int, int> kGrades[] = {{1686, 0}, {1690, 7}, {1691, 6}, {1692, 5}, {1693, 4}, {1694, 3}, {1695, 2}};
    if (!event) return true;
    for (const auto& [id, grade] : kGrades)
        if (event->GetControlId() == id) ShowGrade(grade);
    return true;
}

void CTabTransformQuickPopupGrade::ShowGrade(int grade) {
    if (CTabTransformQuickPopupList* list = CTabTransformQuickPopupList::GetInstance()) {
        list->setVisible(true);
        list->SetGradeTransformCard(grade);
    }
    setVisible(false);
    if (CWndTransformQuickPopup* popup = CWndTransformQuickPopup::GetInstance()) popup->SetBackBtnView();
}

// ---- the list page -----------------------------------------------------------------------------------

CTabTransformQuickPopupList::~CTabTransformQuickPopupList() {
    if (m_pInstance == this) m_pInstance = nullptr;
}

bool CTabTransformQuickPopupList::Initialize(Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    const std::vector<CFrameLayer*> cards =
        MakeQuickPopupCards(this, "CPanelTransformCard", kFirstSelect, kCards, [](CFrameLayer* card) {
            if (auto* transform = dynamic_cast<CPanelTransformCard*>(card)) transform->SetViewMode();
        });
    for (int i = 0; i < kCards; ++i) {
        m_pSelectButton[i] = GetNodeAt(static_cast<unsigned>(kFirstSelect + i));
        m_pTransformCard[i] = dynamic_cast<CPanelTransformCard*>(cards[static_cast<size_t>(i)]);
    }
    return built;
}

bool CTabTransformQuickPopupList::OnControlEventHandler(CEvent* event) {
    if (!event) return true;
    const int id = event->GetControlId();
    if (StepQuickPopupPage(id, kPrev, kNext, m_nCurPage, m_nMaxPage))
        SetTransformListPage(m_nCurPage);
    else if (id >= kFirstSelect && id < kFirstSelect + kCards)
        OnButton_Select(event);
    return true;
}

void CTabTransformQuickPopupList::SetQuickTransformCard() {
    CTransForm* cards = CTransForm::GetInstance();
    const std::vector<int> slots = cards ? cards->GetTransformQuickList() : std::vector<int>{};
    CPropTransform* table = CPropTransform::GetInstance();
    for (int i = 0; i < kCards && i < static_cast<int>(slots.size()); ++i) {
        if (m_pSelectButton[i]) m_pSelectButton[i]->setVisible(true);
        if (!m_pTransformCard[i]) continue;
        // A slot's card the player no longer owns still shows, as a card not owned.
        PropTransform* record = table ? table->GetAt(slots[static_cast<size_t>(i)]) : nullptr;
        if (record)
            m_pTransformCard[i]->SetData(record, CPanelTransformCard::kModeQuickPopup);
        else
            m_pTransformCard[i]->SetEmptyCard(CPanelTransformCard::kModeQuickPopup);
    }
    for (int id : {kPrev, kNext, kPage}) ShowNode(this, id, false);
}

void CTabTransformQuickPopupList::SetGradeTransformCard(int grade) {
    CPropTransform* table = CPropTransform::GetInstance();
    m_vecShowTransform = QuickPopupTransforms(table ? table->GetArrayTransform() : std::vector<PropTransform*>{}, grade);
    m_nCurPage = 1;
    m_nMaxPage = (static_cast<int>(m_vecShowTransform.size()) + kCards - 1) / kCards;
    SetTransformListPage(1);
}

void CTabTransformQuickPopupList::SetTransformListPage(int page) {
    for (Node* button : m_pSelectButton)
        if (button) button->setVisible(false);
    const int first = (page - 1) * kCards;
    const int last = std::min(static_cast<int>(m_vecShowTransform.size()), page * kCards);
    for (int k = std::max(0, first); k < last; ++k) {
        const int i = k - first;
        if (m_pTransformCard[i]) m_pTransformCard[i]->SetData(m_vecShowTransform[static_cast<size_t>(k)], CPanelTransformCard::kModeQuickPopup);
        if (m_pSelectButton[i]) m_pSelectButton[i]->setVisible(true);
    }
    SetPageBtn();
}

void CTabTransformQuickPopupList::SetPageBtn() {
    SetPetPageButtons(this, kPrev, kNext, kPage, m_nCurPage, m_nMaxPage);
}

void CTabTransformQuickPopupList::OnButton_Select(CEvent* event) {
    const int slot = event->GetControlId() - kFirstSelect;
    if (slot >= 0 && slot < kCards && m_pTransformCard[slot]) m_pTransformCard[slot]->OnCheck_Check1(nullptr);
}
