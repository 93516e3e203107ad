/*
 * Builds the pet and transform card screens, pages through their cards and acts on taps, reaching
 * the kind's classes, table and state through the Cards parameter. MakeCustomControl stores layout
 * positions that Initialize then uses to place the cards. The paged card lists keep a vector of
 * record pointers and show a slice of it on a fixed set of card frames, refilled and not remade.
 * The list tab holds the selection and the synthesis slots, which the quick-slot and synthesis
 * pages read and redraw from. Pages find one another through GetInstance, so a missing page has to
 * be tolerated.
 */
#pragma once
// The bodies of the card screens' templates, for the sources that instantiate them for a kind.
#include <algorithm>
#include <iterator>

#include "controls/LabelControl.h"
#include "controls/ListControl.h"
#include "controls/PanelControl.h"
#include "growth/CardPages.h"
#include "platform/scene/node.h"
#include "ui/ActionFactory.h"
#include "ui/BaseControl.h"
#include "ui/CheckControl.h"
#include "ui/RootLayer.h"

// ---- the card places ---------------------------------------------------------------------------------

// The card places of a page, in order: a layout record of the i-th place gives card i's position.
inline constexpr int kCardPlaces[] = {1035, 1011, 1065, 1066, 1067, 1074};

// An id's index in kCardPlaces is the card's index: a record with id 1065 is entry 2 and sets
// positions[2]. A page with N = 4 ignores 1067 and 1074, the last two entries. Records with other
// ids change nothing.
template <int N> void ReadCardPlace(CFrameLayer* page, CPropWndCtrl* record, plat::core::Vec2 (&positions)[N]) {
    static_assert(N <= static_cast<int>(std::size(kCardPlaces)));
    if (!record) return;
    for (int i = 0; i < N; ++i)
        if (record->m_nId == kCardPlaces[i]) positions[i] = page->GetControlPos(record);
}

// A card sub-frame of the class at each position, shown or hidden.
template <class Card, int N>
void MakePlacedCards(CFrameLayer* page, const char* cardClass, Card* (&cards)[N],
                     const plat::core::Vec2 (&positions)[N], bool visible) {
    for (int i = 0; i < N; ++i) {
        // An entry is null when the frame could not be made or is not a Card. The others keep
        // their index, which must go on matching the slot or place, so the pages test m_pCard[i]
        // before use.
        cards[i] = dynamic_cast<Card*>(CFrameLayer::CreateSubFrame(cardClass, page, true));
        if (!cards[i]) continue;
        cards[i]->setVisible(visible);
        cards[i]->setPosition(positions[i]);
    }
}

// ---- the quick popup ---------------------------------------------------------------------------------

template <class Cards> typename Cards::Popup* TCardQuickPopup<Cards>::OpenWindow() {
    CRootLayer* root = CRootLayer::PeekInstance();
    if (!root) return nullptr;
    // Removing a popup of this class first makes a second call replace the open one. The caller
    // gets null when there is no root layer or the frame opened is not a Cards::Popup.
    root->DeleteFrame(Cards::kPopupClass);
    auto* popup = dynamic_cast<typename Cards::Popup*>(root->OpenUIFrame(Cards::kPopupClass, -1, true, false));
    if (popup)
        if (CActionFactory* actions = CActionFactory::GetInstance()) actions->UIAction(popup, 1);
    return popup;
}

template <class Cards> plat::scene::Node* TCardQuickPopup<Cards>::MakeCustomControl(CPropWndCtrl* record) {
    if (record && record->m_nId == Cards::kListPlace) m_ptListPos = GetControlPos(record);
    return nullptr;
}

template <class Cards> bool TCardQuickPopup<Cards>::Initialize(plat::scene::Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    BuildQuickPopup(this, m_ptListPos, Cards::kGradePage, Cards::kQuickListPage, kTabQuick, kTabGrade, kBack);
    // The popup opens on the quick slots, so BuildQuickPopup has to make the list page before it
    // can be filled here.
    if (auto* list = Cards::QuickList::GetInstance()) list->ShowQuickSlots();
    return built;
}

template <class Cards> bool TCardQuickPopup<Cards>::OnControlEventHandler(CEvent* event) {
    // The back button shares the grade tab's handler: both bring the grade buttons back and hide
    // the list page.
    static const TapRow<TCardQuickPopup> kTaps[] = {
        {kWindowButton, &TCardQuickPopup::OnButton_Button1}, {kBack, &TCardQuickPopup::OnTab_Tab2},
        {kTabGrade, &TCardQuickPopup::OnTab_Tab2},           {kClose, &TCardQuickPopup::Delete},
        {kTabQuick, &TCardQuickPopup::OnTab_Tab1},
    };
    DispatchTap(this, event, kTaps);
    return true;
}

template <class Cards> void TCardQuickPopup<Cards>::OnTab_Tab1(CEvent*) {
    auto* list = Cards::QuickList::GetInstance();
    ShowQuickPopupPage(this, kBack, list, Cards::Grade::GetInstance());
    if (list) list->ShowQuickSlots();
}

template <class Cards> void TCardQuickPopup<Cards>::OnTab_Tab2(CEvent*) {
    ShowQuickPopupPage(this, kBack, Cards::Grade::GetInstance(), Cards::QuickList::GetInstance());
}

// ShowQuickPopupPage hides the back button on both tab changes, so TQuickPopupGrade::ShowGrade
// turns it on again through here once a grade's list is up.
template <class Cards> void TCardQuickPopup<Cards>::SetBackBtnView() {
    ShowControl(kBack, true);
}

template <class Cards> void TCardQuickPopup<Cards>::OnButton_Button1(CEvent*) {
    // A refusal returns before Delete, so the popup stays open. Otherwise the popup goes even when
    // the window could not be opened.
    if (CardsRefusedHere()) return Cards::ShowRefusal();
    if (auto* window =
            dynamic_cast<typename Cards::Window*>(CFrameLayer::OpenUIFrame(Cards::kWindowClass, 0, true, true)))
        window->SetQuick();
    Delete();
}

template <class Cards> bool TQuickPopupGrade<Cards>::OnControlEventHandler(CEvent* event) {
    // Control id to grade, with 0 for all grades. Grades fall as the ids rise: 1690 is 7 and 1695
    // is 2. ListGradeOfTab uses the same pairs for the card list.
    static constexpr std::pair<int, int> kGrades[] = {{1686, 0}, {1690, 7}, {1691, 6}, {1692, 5},
                                                      {1693, 4}, {1694, 3}, {1695, 2}};
    if (!event) return true;
    for (const auto& [id, grade] : kGrades)
        if (event->GetControlId() == id) ShowGrade(grade);
    return true;
}

template <class Cards> void TQuickPopupGrade<Cards>::ShowGrade(int grade) {
    if (auto* list = Cards::QuickList::GetInstance()) {
        list->setVisible(true);
        list->ShowGradeCards(grade);
    }
    setVisible(false);
    if (auto* popup = Cards::Popup::GetInstance()) popup->SetBackBtnView();
}

template <class Cards> bool TQuickPopupList<Cards>::Initialize(plat::scene::Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    const std::vector<CFrameLayer*> cards =
        MakeQuickPopupCards(this, Cards::kCardClass, kFirstSelect, kCards, [](CFrameLayer* card) {
            if (auto* each = dynamic_cast<Card*>(card)) each->SetViewMode();
        });
    // Card i and button i stay paired. Button ids run on from kFirstSelect, so 1055 to 1060 belong
    // to cards 0 to 5, and OnButton_Select turns a pressed id back into an index the same way.
    for (int i = 0; i < kCards; ++i) {
        m_pSelectButton[i] = Control<plat::scene::Node>(kFirstSelect + i);
        m_pCard[i] = dynamic_cast<Card*>(cards[static_cast<size_t>(i)]);
    }
    return built;
}

template <class Cards> bool TQuickPopupList<Cards>::OnControlEventHandler(CEvent* event) {
    if (!event) return true;
    const int id = event->GetControlId();
    // StepQuickPopupPage moves m_nCurPage itself through the reference, so ShowListPage is given
    // the page already changed.
    if (StepQuickPopupPage(id, kPrev, kNext, m_nCurPage, m_nMaxPage))
        ShowListPage(m_nCurPage);
    else if (id >= kFirstSelect && id < kFirstSelect + kCards)
        OnButton_Select(event);
    return true;
}

template <class Cards> void TQuickPopupList<Cards>::ShowQuickSlots() {
    const std::vector<int> slots = Cards::QuickSlots();
    // Cards past the end of a shorter slot vector are left as they were. An id without a record
    // gives an empty card whose button is still shown.
    for (int i = 0; i < kCards && i < static_cast<int>(slots.size()); ++i) {
        if (m_pSelectButton[i]) m_pSelectButton[i]->setVisible(true);
        if (!m_pCard[i]) continue;
        // A slot's card the player no longer owns still shows, as a card not owned.
        if (Record* record = Cards::Find(slots[static_cast<size_t>(i)]))
            m_pCard[i]->SetData(record, Card::kModeQuickPopup);
        else
            m_pCard[i]->SetEmptyCard(Card::kModeQuickPopup);
    }
    // The quick slots are not paged, so the page controls go. m_vecShow and the page numbers keep
    // the last grade's values until ShowGradeCards replaces them.
    for (int id : {kPrev, kNext, kPage}) ShowControl(id, false);
}

template <class Cards> void TQuickPopupList<Cards>::ShowGradeCards(int grade) {
    m_vecShow = Cards::GradeCards(grade);
    m_nCurPage = 1;
    // Rounds up to whole pages of six: 13 records give (13 + 5) / 6 = 3 pages. No records give 0
    // pages while the current page is still 1.
    m_nMaxPage = (static_cast<int>(m_vecShow.size()) + kCards - 1) / kCards;
    ShowListPage(1);
}

template <class Cards> void TQuickPopupList<Cards>::ShowListPage(int page) {
    // The buttons are hidden first so that a short last page shows no leftovers. With 13 records,
    // page 3 covers just k = 12, so only button 0 comes back.
    for (plat::scene::Node* button : m_pSelectButton)
        if (button) button->setVisible(false);
    const int first = (page - 1) * kCards;
    const int last = std::min(static_cast<int>(m_vecShow.size()), page * kCards);
    for (int k = std::max(0, first); k < last; ++k) {
        const int i = k - first;
        if (m_pCard[i]) m_pCard[i]->SetData(m_vecShow[static_cast<size_t>(k)], Card::kModeQuickPopup);
        if (m_pSelectButton[i]) m_pSelectButton[i]->setVisible(true);
    }
    SetPageBtn();
}

template <class Cards> void TQuickPopupList<Cards>::SetPageBtn() {
    SetPetPageButtons(this, kPrev, kNext, kPage, m_nCurPage, m_nMaxPage);
}

template <class Cards> void TQuickPopupList<Cards>::OnButton_Select(CEvent* event) {
    const int slot = event->GetControlId() - kFirstSelect;
    // The button takes the touch in the card's place, so the press is passed on by hand. The event
    // is null, and a kind's OnCheck_Check1 must not rely on one.
    if (slot >= 0 && slot < kCards && m_pCard[slot]) m_pCard[slot]->OnCheck_Check1(nullptr);
}

// ---- the card list page ------------------------------------------------------------------------------

template <class Cards> plat::scene::Node* TCardListTab<Cards>::MakeCustomControl(CPropWndCtrl* record) {
    ReadListPlaces(this, record, m_ptPagePos, m_ptCardPos);
    return nullptr;
}

template <class Cards> bool TCardListTab<Cards>::Initialize(plat::scene::Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    const std::vector<CFrameLayer*> cards =
        BuildCardListTab(this, m_ptPagePos, Cards::kListInfoPage, Cards::kListQuickPage, Cards::kListSynthesisPage,
                         Cards::kCardClass, m_ptCardPos);
    for (int i = 0; i < kCards; ++i) m_pCard[i] = dynamic_cast<Card*>(cards[static_cast<size_t>(i)]);
    // The list is filled first because InitTabChange selects the first card, which needs a visible
    // card with a record.
    SetList(0);
    InitTabChange();
    m_nSubTab = kSubInfo;
    return built;
}

template <class Cards> bool TCardListTab<Cards>::OnControlEventHandler(CEvent* event) {
    if (!event) return true;
    const int id = event->GetControlId();
    // Grade 0 is a real answer (all grades), so the test is for a negative value and not for zero.
    if (const int grade = ListGradeOfTab(id); grade >= 0) {
        ChangeGrade(grade);
        return true;
    }
    if (StepQuickPopupPage(id, kPrev, kNext, m_nCurPage, m_nMaxPage)) {
        SetListPage(m_nCurPage);
        return true;
    }
    static const TapRow<TCardListTab> kTaps[] = {
        {kTabInfo, &TCardListTab::OnButton_TabInfo},
        {kTabQuick, &TCardListTab::OnButton_TabQuick},
        {kTabSynthesis, &TCardListTab::OnButton_TabSynthesis},
    };
    DispatchTap(this, event, kTaps);
    return true;
}

template <class Cards> void TCardListTab<Cards>::OnButton_TabInfo() {
    ChangeSubTab(kSubInfo);
}

template <class Cards> void TCardListTab<Cards>::OnButton_TabQuick() {
    ChangeSubTab(kSubQuick);
}

template <class Cards> void TCardListTab<Cards>::OnButton_TabSynthesis() {
    ChangeSubTab(kSubSynthesis);
}

template <class Cards> void TCardListTab<Cards>::ChangeGrade(int grade) {
    // The slots must be emptied before the list is drawn, because SetListPage takes copies in
    // slots off the counts. Outside synthesis this call still selects from the old list, so the
    // first card is chosen again once the new list is up.
    InitTabChange();
    SetList(grade);
    if (m_nSubTab != kSubSynthesis) SelectFirstCard();
}

template <class Cards> void TCardListTab<Cards>::ChangeSubTab(int subTab) {
    if (m_nSubTab == subTab) return;
    // Stored before the calls below, since InitTabChange, SetList and SelectFirstCard read it.
    // Asking for the sub-tab already open returns above, so its selection and slots survive.
    m_nSubTab = subTab;
    Cards::BeforeListSubTab(subTab);
    InitTabChange();
    // The grade filter carries over to the new sub-tab, but the list goes back to page 1.
    SetList(m_nGradeFilter);
    if (subTab != kSubSynthesis) SelectFirstCard();
    Cards::AfterListSubTab(subTab);
}

template <class Cards> void TCardListTab<Cards>::SetList(int grade) {
    m_nGradeFilter = grade;
    m_vecShow = Cards::ListOrder(grade, m_nSubTab);
    m_nCurPage = 1;
    // Nine a page, rounded up: 20 records give (20 + 8) / 9 = 3 pages, the last holding two cards.
    m_nMaxPage = (static_cast<int>(m_vecShow.size()) + kCards - 1) / kCards;
    SetListPage(1);
}

template <class Cards> void TCardListTab<Cards>::SetListPage(int page) {
    for (Card* card : m_pCard)
        if (card) card->setVisible(false);
    const int first = (page - 1) * kCards;
    const int last = std::min(static_cast<int>(m_vecShow.size()), page * kCards);
    for (int k = std::max(0, first); k < last; ++k) {
        Card* card = m_pCard[k - first];
        Record* record = m_vecShow[static_cast<size_t>(k)];
        if (!card) continue;
        card->SetData(record, Card::kModeList);
        card->setVisible(true);
        // The choice is remembered by id and not by card frame, so the tick follows the record
        // when pages are turned.
        card->SetCheckBox(Cards::Id(*record) == m_nSelectId);
        // Copies already in slots come off the count: a card with 3 spares that fills two slots
        // goes to 2, then to 1. This is redone whenever a page is drawn.
        if (m_nSubTab == kSubSynthesis)
            for (int slot : m_vecSynthesis)
                if (slot == Cards::Id(*record)) card->SetRealCount(card->GetRealCount() - 1);
    }
    SetPageBtn();
}

template <class Cards> void TCardListTab<Cards>::SetPageBtn() {
    SetPetPageButtons(this, kPrev, kNext, kPage, m_nCurPage, m_nMaxPage);
}

template <class Cards> void TCardListTab<Cards>::UncheckAll() {
    for (Card* card : m_pCard)
        if (card) card->SetCheckBox(false);
}

template <class Cards> void TCardListTab<Cards>::SelectFirstCard() {
    // Frames are reused, so a hidden card 0 can still hold a record from an earlier list; hence
    // the visibility test. With nothing to select, the open info or quick page is cleared and the
    // selection becomes 0.
    if (m_pCard[0] && m_pCard[0]->isVisible() && m_pCard[0]->GetRecord()) {
        SetSelectCard(m_pCard[0]);
        return;
    }
    if (m_nSubTab == kSubInfo) Cards::ClearListInfo();
    if (m_nSubTab == kSubQuick) Cards::ClearListQuick();
    m_nSelectId = 0;
    UncheckAll();
}

// On the info and quick sub-tabs a tap moves the single selection. On the synthesis sub-tab it
// fills a slot and leaves m_nSelectId alone. A null card unticks the whole page.
template <class Cards> void TCardListTab<Cards>::SetSelectCard(Card* card) {
    if (!card) return UncheckAll();
    Record* record = card->GetRecord();
    if (!record) return card->SetCheckBox(false);
    if (m_nSubTab == kSubInfo || m_nSubTab == kSubQuick) {
        UncheckAll();
        card->SetCheckBox(true);
        m_nSelectId = Cards::Id(*record);
        if (m_nSubTab == kSubInfo) Cards::ShowListInfo(record);
        // A card not owned is still ticked and becomes the selection, but the quick page is not
        // told of it.
        if (m_nSubTab == kSubQuick && Cards::Owns(Cards::Id(*record))) Cards::ShowListQuick(record);
        return;
    }
    UncheckAll();
    // 0 marks a free slot. Returning when there is none also guarantees that the second std::find
    // below hits an element, so its result can be dereferenced.
    if (std::find(m_vecSynthesis.begin(), m_vecSynthesis.end(), 0) == m_vecSynthesis.end())
        return Cards::Toast("합성카드를 모두 선택하셨습니다.");
    // The count already leaves out copies in slots, so a single spare cannot fill two of them. The
    // tap is dropped without a message.
    if (card->GetRealCount() < 1) return;
    // The first card fixes the grade: after a grade 5 card goes in, a grade 4 card is turned away.
    // DeleteSynthesis lifts this when the last slot is emptied.
    if (m_nSynthesisGrade != 0 && m_nSynthesisGrade != record->grade) return Cards::Toast(Cards::kSameGradeToast);
    *std::find(m_vecSynthesis.begin(), m_vecSynthesis.end(), 0) = Cards::Id(*record);
    card->SetRealCount(card->GetRealCount() - 1);
    card->SetCheckBox(true);
    Cards::ShowListSynthesis();
    if (m_nSynthesisGrade == 0) m_nSynthesisGrade = record->grade;
}

template <class Cards> void TCardListTab<Cards>::DeleteSynthesis(int slot) {
    if (slot < 0 || slot >= kSlots) return;
    const int id = m_vecSynthesis[static_cast<size_t>(slot)];
    if (id != 0) {
        // Gives the copy back to the card if it is on the current page. A card on another page
        // needs nothing, as SetListPage works out its count from the slots when that page is
        // drawn.
        for (Card* card : m_pCard)
            if (card && card->GetRecord() && Cards::Id(*card->GetRecord()) == id)
                card->SetRealCount(card->GetRealCount() + 1);
        m_vecSynthesis[static_cast<size_t>(slot)] = 0;
    }
    if (std::all_of(m_vecSynthesis.begin(), m_vecSynthesis.end(), [](int each) { return each == 0; }))
        m_nSynthesisGrade = 0;
    Cards::ShowListSynthesis();
}

template <class Cards> void TCardListTab<Cards>::SetAutoSelect(int grade) {
    if (grade != 0) {
        if (SetAutoLogic(grade)) return;
    } else {
        // Without a grade filter the grades are tried from 2 upwards and the first that can fill
        // the slots wins, so lower grades are used before higher ones.
        for (int g = 2; g <= 7; ++g)
            if (SetAutoLogic(g)) return;
    }
    // No grade worked, and SetAutoLogic has left the last one tried in m_nSynthesisGrade. Slots
    // and grade are reset, and the page is redrawn so that its counts match the empty slots. Cards
    // chosen by hand before the try are dropped too.
    std::fill(m_vecSynthesis.begin(), m_vecSynthesis.end(), 0);
    m_nSynthesisGrade = 0;
    SetListPage(m_nCurPage);
    Cards::ShowListSynthesis();
    Cards::Toast(Cards::kTooFewToast);
}

template <class Cards> bool TCardListTab<Cards>::SetAutoLogic(int grade) {
    // Set before the outcome is known, so after a false the caller has to try another grade or
    // reset it, as SetAutoSelect does.
    m_nSynthesisGrade = grade;
    if (!Cards::FillSynthesisSlots(grade, m_vecSynthesis)) return false;
    SetListPage(m_nCurPage);
    Cards::ShowListSynthesis();
    return true;
}

template <class Cards> void TCardListTab<Cards>::InitTabChange() {
    std::fill(m_vecSynthesis.begin(), m_vecSynthesis.end(), 0);
    // On synthesis nothing stays selected; on the other sub-tabs the first card on show is
    // selected again.
    if (m_nSubTab == kSubSynthesis) {
        Cards::ClearListSynthesis();
        UncheckAll();
        m_nSelectId = 0;
    } else {
        SelectFirstCard();
    }
    m_nSynthesisGrade = 0;
}

// ---- the quick-slot page -----------------------------------------------------------------------------

template <class Cards> plat::scene::Node* TQuickSlotPage<Cards>::MakeCustomControl(CPropWndCtrl* record) {
    ReadCardPlace(this, record, m_ptCardPos);
    return nullptr;
}

template <class Cards> bool TQuickSlotPage<Cards>::Initialize(plat::scene::Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    MakePlacedCards(this, Cards::kCardClass, m_pCard, m_ptCardPos, false);
    return built;
}

template <class Cards> void TQuickSlotPage<Cards>::ShowQuickSlots() {
    const std::vector<int> slots = Cards::QuickSlots();
    for (int i = 0; i < kCards && i < static_cast<int>(slots.size()); ++i) {
        Card* card = m_pCard[i];
        if (!card) continue;
        auto* record = Cards::Find(slots[static_cast<size_t>(i)]);
        // Skipped before anything is touched, so the card keeps its earlier record, tick and
        // visibility, and stays hidden if it was not shown yet. The quick popup's list draws such
        // a slot instead.
        if (record && !Cards::Owns(slots[static_cast<size_t>(i)])) continue;
        if (record)
            card->SetData(record, Card::kModeQuick);
        else
            card->SetEmptyCard(Card::kModeQuick);
        card->setVisible(true);
        card->SetCheckBox(false);
    }
}

template <class Cards> bool TQuickSlotPage<Cards>::SetQuickCheck(int id, int slot) {
    bool untouched = true;
    // The loop reads its own vector, as SetQuickSlot is called while it runs. Moving card 7 from
    // slot 4 to slot 1 sets slot 4 to 0 and returns false; ChooseSlot then writes slot 1.
    const std::vector<int> slots = Cards::QuickSlots();
    for (int i = 0; i < static_cast<int>(slots.size()); ++i)
        if (i != slot && slots[static_cast<size_t>(i)] == id) {
            Cards::SetQuickSlot(0, i);
            untouched = false;
        }
    return untouched;
}

template <class Cards> void TQuickSlotPage<Cards>::ChooseSlot(Card* card) {
    int slot = -1;
    for (int i = 0; i < kCards; ++i)
        if (m_pCard[i] == card) slot = i;
    // While armed, a tap places the list's selected card whatever the slot held. Its other slots
    // are emptied before the new one is written, then the cards are redrawn from the slots. The
    // list's selection is cleared last, once its id has been used.
    if (m_bQuickReady) {
        if (slot < 0) return;
        auto* list = Cards::List::GetInstance();
        const int id = list ? Cards::SelectedId(*list) : 0;
        // A card the player stopped owning is not put in a slot; the page stays armed.
        if (id == 0 || !Cards::Owns(id)) return;
        SetQuickCheck(id, slot);
        Cards::SetQuickSlot(id, slot);
        ShowQuickSlots();
        m_bQuickReady = false;
        Cards::ClearSelection(*list);
        return;
    }
    if (!card) return;
    if (!card->GetRecord()) return card->SetCheckBox(false);
    for (Card* other : m_pCard)
        if (other && other != card) other->SetCheckBox(false);
    // The tick on entry tells two taps apart. Ticked means the slot was just chosen and stays
    // filled; unticked means it was chosen before and this tap took the tick off, so the slot is
    // emptied.
    if (slot < 0 || card->GetSelect()) return;
    Cards::SetQuickSlot(0, slot);
    card->SetEmptyCard(Card::kModeQuick);
    card->SetCheckBox(false);
}

// ---- the synthesis page ------------------------------------------------------------------------------

template <class Cards> plat::scene::Node* TSynthesisPage<Cards>::MakeCustomControl(CPropWndCtrl* record) {
    ReadCardPlace(this, record, m_ptCardPos);
    return nullptr;
}

template <class Cards> bool TSynthesisPage<Cards>::Initialize(plat::scene::Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    MakePlacedCards(this, Cards::kCardClass, m_pCard, m_ptCardPos, true);
    return built;
}

template <class Cards> bool TSynthesisPage<Cards>::OnControlEventHandler(CEvent* event) {
    static const TapRow<TSynthesisPage> kTaps[] = {
        {kSynthesis, &TSynthesisPage::OnButton_Button1},
        {kAuto, &TSynthesisPage::OnButton_Button2},
    };
    DispatchTap(this, event, kTaps);
    return true;
}

template <class Cards> void TSynthesisPage<Cards>::SetInit() {
    for (Card* card : m_pCard)
        if (card) card->SetEmptyCard(Card::kModeSynthesis);
    ShowSlots();
}

template <class Cards> void TSynthesisPage<Cards>::ShowSlots() {
    auto* list = Cards::List::GetInstance();
    // Without a list page the slots count as four empty ones, which draws empty cards and disables
    // the button.
    const std::vector<int> slots = list ? Cards::SynthesisSlots(*list) : std::vector<int>(kCards, 0);
    bool full = true;
    for (int i = 0; i < kCards; ++i) {
        const int id = i < static_cast<int>(slots.size()) ? slots[static_cast<size_t>(i)] : 0;
        // Worked out before the test for a missing card, so a frame that could not be made does
        // not hide an empty slot from the button. Slots 7, 7, 9, 0 leave it disabled.
        full = full && id != 0;
        if (!m_pCard[i]) continue;
        if (auto* record = id ? Cards::Find(id) : nullptr)
            m_pCard[i]->SetData(record, Card::kModeSynthesis);
        else
            m_pCard[i]->SetEmptyCard(Card::kModeSynthesis);
    }
    if (auto* button = Control<CBaseControl>(kSynthesis)) button->SetEnabled(full);
}

template <class Cards> void TSynthesisPage<Cards>::TakeOut(Card* card) {
    if (!card) return;
    // A tap on an empty card just unticks it. ShowSlots puts slot i on card i, so the card's index
    // is the slot DeleteSynthesis must free, and that call gives the copy back to the list.
    if (card->GetRecord()) {
        card->SetEmptyCard(Card::kModeSynthesis);
        for (int i = 0; i < kCards; ++i)
            if (m_pCard[i] == card)
                if (auto* list = Cards::List::GetInstance()) list->DeleteSynthesis(i);
    }
    card->SetCheckBox(false);
}

template <class Cards> void TSynthesisPage<Cards>::OnButton_Button1(CEvent*) {
    auto* list = Cards::List::GetInstance();
    if (!list) return;
    const std::vector<int>& slots = Cards::SynthesisSlots(*list);
    // The button is disabled until all four are chosen; a press that still gets here sends nothing.
    if (slots.size() < static_cast<size_t>(kCards) || std::find(slots.begin(), slots.end(), 0) != slots.end()) return;
    auto* check = Control<CCheckControl>(kResultCheck);
    // A missing check box counts as unticked.
    Cards::SendSynthesis(slots, check && check->GetCheck());
}

template <class Cards> void TSynthesisPage<Cards>::OnButton_Button2(CEvent*) {
    // A filter of 0 lets SetAutoSelect go through grades 2 to 7; another value tries that grade
    // alone.
    if (auto* list = Cards::List::GetInstance()) list->SetAutoSelect(list->GetGradeFilter());
}

// ---- the collection member row -----------------------------------------------------------------------

template <class Cards, int N> plat::scene::Node* TCollectionMembers<Cards, N>::MakeCustomControl(CPropWndCtrl* record) {
    ReadCardPlace(this, record, m_ptCardPos);
    return nullptr;
}

template <class Cards, int N>
bool TCollectionMembers<Cards, N>::Initialize(plat::scene::Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    // The page's scroll control has to exist by now. FillCollectionPage sets it before it makes
    // rows, and a member row is opened later, from one of those rows. Without a page the cards are
    // given null.
    auto* page = Cards::CollectionPage::GetInstance();
    for (int i = 0; i < kCards; ++i) {
        Card* card = Card::create();
        if (!card) continue;
        // The cards clip to the page's list, as its rows do.
        card->InitializeFrame(this, true, page ? page->GetScroll() : nullptr);
        card->setVisible(false);
        card->setPosition(m_ptCardPos[i]);
        m_pCard[i] = card;
    }
    return built;
}

template <class Cards, int N> void TCollectionMembers<Cards, N>::ShowMembers() {
    // Hidden first, so that a collection with fewer members shows no cards of the one before. A
    // missing member leaves a gap at its place; later members do not move up.
    for (Card* card : m_pCard)
        if (card) card->setVisible(false);
    if (!m_pCollection) return;
    for (int i = 0; i < kCards; ++i) {
        auto* record = Cards::Member(*m_pCollection, i);
        if (!record || !m_pCard[i]) continue;
        m_pCard[i]->SetData(record, Card::kModeCollection);
        m_pCard[i]->setVisible(true);
    }
    // Card 0 is passed on even when it is null or was left hidden, so ChooseCollectionCard has to
    // cope with both.
    Cards::ChooseCollectionCard(m_pCard[0]);
}

template <class Cards, int N> void TCollectionMembers<Cards, N>::CheckCard(Card* card) {
    // Unticking the whole row first also makes a null card a way to clear it.
    for (Card* each : m_pCard)
        if (each) each->SetCheckBox(false);
    if (card) card->SetCheckBox(true);
}

// ---- the collection page -----------------------------------------------------------------------------

template <class Cards, class View>
plat::scene::Node* TCollectionPage<Cards, View>::MakeCustomControl(CPropWndCtrl* record) {
    if (!record) return nullptr;
    if (record->m_nId == kOptionPlace) m_ptOptionPos = GetControlPos(record);
    // The view takes its area directly from the layout record, while the option place is kept for
    // the panel made in Initialize.
    if (record->m_nId == kView) m_view.SetArea(this, record);
    return nullptr;
}

template <class Cards, class View>
bool TCollectionPage<Cards, View>::Initialize(plat::scene::Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    Cards::PrepareCollectionPage(this);
    ClearName();
    m_pOptionPanel = dynamic_cast<OptionPanel*>(CFrameLayer::CreateSubFrame(Cards::kOptionPanelClass, this, true));
    // The page can do without the panel: SetOptionData is then skipped and ToggleCollectionOptions
    // returns at once.
    if (m_pOptionPanel) {
        m_pOptionPanel->setVisible(false);
        m_pOptionPanel->setPosition(m_ptOptionPos);
    }
    return built;
}

template <class Cards, class View> bool TCollectionPage<Cards, View>::OnControlEventHandler(CEvent* event) {
    if (!event) return true;
    const int id = event->GetControlId();
    if (StepQuickPopupPage(id, kPrev, kNext, m_nCurPage, m_nMaxPage)) {
        // The page is built again even when it did not change, which closes an open member row.
        m_bExpanded = false;
        ShowListPage(m_nCurPage);
        return true;
    }
    static const TapRow<TCollectionPage> kTaps[] = {
        {kOptionsButton, &TCollectionPage::OnButton_Button1},
        {kList, &TCollectionPage::OnList_Listctrl1},
    };
    DispatchTap(this, event, kTaps);
    return true;
}

template <class Cards, class View> void TCollectionPage<Cards, View>::onExit() {
    // The skeleton's pictures leave the texture cache with the page.
    m_view.ReleaseTextures();
    CFrameLayer::onExit();
}

template <class Cards, class View> void TCollectionPage<Cards, View>::MakeCollectionList() {
    m_bExpanded = false;
    m_nExpandedIndex = -1;
    m_nCurPage = 1;
    // Ten rows a page, rounded up: 23 collections give (23 + 9) / 10 = 3 pages.
    m_nMaxPage = (static_cast<int>(Cards::FilteredCollections().size()) + kRowsPerPage - 1) / kRowsPerPage;
    ShowListPage(1);
    // The other kinds have their first row opened inside ShowListPage; reporting a second tap here
    // would close it again. Kinds that take this branch get a row opened here alone, so pages
    // turned to later start closed.
    if constexpr (!Cards::kOpenFirstRowOfEveryPage) {
        m_bExpanded = false;
        m_nExpandedIndex = -1;
        OpenFirstCollectionRow(this, kList);
    }
    if (m_pOptionPanel) m_pOptionPanel->SetOptionData();
}

template <class Cards, class View> void TCollectionPage<Cards, View>::ShowListPage(int page) {
    const std::vector<Collection*> collections = Cards::FilteredCollections();
    // The list owns the member row and is about to be emptied, so the pointer is dropped first.
    // m_bExpanded is not reset here; callers set it to false before the call.
    m_pDownList = nullptr;
    m_nExpandedIndex = -1;
    FillCollectionPage(this, kList, page, kRowsPerPage, static_cast<int>(collections.size()), m_pScroll,
                       [&](CListControl* list, int k) {
                           Collection* collection = collections[static_cast<size_t>(k)];
                           TitleRow* row = TitleRow::create();
                           // The title is written after the list has taken the row, since a
                           // refused row is gone. The panel then carries the Collection pointer
                           // that OnList_Listctrl1 casts back, so the collection must outlive the
                           // row.
                           if (AddCollectionRow(list, row, collection->collectionId, collection))
                               Cards::ShowTitle(*row, collection);
                       });
    SetPageBtn();
    if constexpr (Cards::kOpenFirstRowOfEveryPage) OpenFirstCollectionRow(this, kList);
}

template <class Cards, class View> void TCollectionPage<Cards, View>::SetPageBtn() {
    SetPetPageButtons(this, kPrev, kNext, kPage, m_nCurPage, m_nMaxPage);
}

template <class Cards, class View> void TCollectionPage<Cards, View>::OnList_Listctrl1(CEvent* event) {
    auto* list = Control<CListControl>(kList);
    auto* panel = event ? dynamic_cast<CPanelControl*>(event->GetSender()) : nullptr;
    // The open member row is a sub-panel, so an event from it is ignored and does not close it.
    if (!list || !panel || panel->IsSubPanel()) return;
    // The member's name goes; where the kind says so, so does its skeleton view.
    if constexpr (Cards::kRowTapClearsView) {
        m_view.ReleaseTextures();
        m_view.Remove();
    }
    ClearName();
    // The toggle removes the open member row whichever row was tapped, so the pointer is dropped
    // beforehand. The fill callback sets it again when a new row opens.
    m_pDownList = nullptr;
    // The member row is known before it is filled, so that its first member can be shown.
    CFrameLayer* members = ToggleCollectionMembers(
        list, panel, m_bExpanded, m_nExpandedIndex, [] { return MemberRow::create(); },
        [this](CFrameLayer* row, void* data) {
            m_pDownList = dynamic_cast<MemberRow*>(row);
            if (m_pDownList) m_pDownList->SetCollection(static_cast<Collection*>(data));
        });
    if (!members) m_pDownList = nullptr;
}

template <class Cards, class View> void TCollectionPage<Cards, View>::UpdateCollectionList() {
    auto* list = Control<CListControl>(kList);
    if (!list) return;
    // The callbacks are plain function pointers, so these lambdas cannot capture and the member
    // row reaches its one as an argument. ShowMembers also moves the choice back to the first
    // member.
    UpdateCollectionRows(
        list, m_pDownList, [](CFrameLayer* row) { static_cast<MemberRow*>(row)->ShowMembers(); },
        [](CFrameLayer* row) {
            if (auto* title = dynamic_cast<TitleRow*>(row)) Cards::UpdateTitle(*title);
        });
    if (m_pOptionPanel) m_pOptionPanel->SetOptionData();
}

template <class Cards, class View> void TCollectionPage<Cards, View>::OnButton_Button1(CEvent*) {
    ToggleCollectionOptions(this, kOptionsButton, m_pOptionPanel);
}

template <class Cards, class View> void TCollectionPage<Cards, View>::ClearName() {
    if (auto* label = Control<CLabelControl>(kName)) label->SetString("");
}
