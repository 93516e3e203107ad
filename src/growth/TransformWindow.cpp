/*
 * Drives the transform card window: it builds the card and collection tabs, filters and sorts the
 * cards for the list, and draws the chosen card on the info or quick page. Choices flow from the
 * combos and sub tabs through TransformListOrder into the list, which calls back through the
 * TransformCards specialisations to fill the side pages. Pages find one another through
 * GetInstance and check for null, since a page may not exist. Each list page also registers itself
 * as the card panel's host for its mode. The transform button ends the flow by sending the equip
 * request and deleting the window.
 */
#include "growth/TransformWindow.h"

#include <algorithm>
#include <cstdio>

#include "controls/LabelControl.h"
#include "controls/TabControl.h"
#include "data/LocalText.h"
#include "data/Script.h"
#include "features/PropTransform.h"
#include "growth/CardPagesImpl.h"
#include "growth/GrowthHooks.h"
#include "growth/NetMsgTransForm.h"
#include "growth/PetWindows.h"
#include "growth/TransForm.h"
#include "growth/TransformCardArt.h"
#include "growth/TransformCollection.h"
#include "item/Container.h"
#include "maps/ValueControls.h"
#include "platform/scene/menu_item.h"
#include "shell/FRKParticleNode3D.h"
#include "ui/BaseControl.h"
#include "ui/CheckControl.h"
#include "ui/ColorDefs.h"
#include "ui/ComboControl.h"
#include "ui/Event.h"
#include "ui/RootLayer.h"
#include "ui/WndAlert.h"
#include "world/User2D.h"

using plat::core::Color3B;
using plat::core::Vec2;
using plat::scene::Node;

FRAME_INSTANCE_IMPLEMENT(CWndTransformWindow2, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CTabTransformList, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CTabTransformListQuick, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CTabTransformListSynthesis, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CTabTransformListInfo, CFrameLayer)

namespace {

// Option rows: name label, value label (the info page's and the quick page's).
using OptionRows = std::pair<int, int>[7];
constexpr OptionRows kOptionRows = {{1404, 1407}, {1408, 1409}, {1410, 1411}, {1372, 1373},
                                    {1374, 1375}, {1377, 1378}, {1379, 1380}};
// Not interchangeable with kOptionRows: the last two rows are numbered one lower, so 1377 is a
// name label on the info page but a value label here.
constexpr OptionRows kQuickOptionRows = {{1404, 1407}, {1408, 1409}, {1410, 1411}, {1372, 1373},
                                         {1374, 1375}, {1376, 1377}, {1378, 1379}};
// The grade effects of grades 2 to 6.
constexpr int kGradeEffects[] = {1296, 1297, 1263, 1041, 1071};

// Zero stands for a null card, a missing transform state and a card the player does not own, so
// callers need no null check before comparing the count.
int Count(const PropTransform* card) {
    CTransForm* cards = CTransForm::GetInstance();
    return card && cards ? cards->GetCountTransForm(card->transformId) : 0;
}

bool Serves(const PropTransform& card, int playerClass) {
    return std::find(std::begin(card.classes), std::end(card.classes), playerClass) != std::end(card.classes);
}

// One matching class is enough, so a card whose classes have different attack types appears under
// more than one filter. Filter 0 lets every card through without looking at its classes.
bool OfAttackType(const PropTransform& card, int filter) {
    if (filter == 0) return true;
    for (int value : card.classes)
        if (CTransForm::GetAttackType(value) == filter) return true;
    return false;
}

void RedrawSynthesis() {
    if (CTabTransformListSynthesis* synthesis = CTabTransformListSynthesis::GetInstance())
        synthesis->SetTransformSynthesis();
}

// A null colour leaves the label's present colour alone; a label the page does not have is
// skipped.
void SetLabel(CFrameLayer* page, int id, const std::string& text, const Color3B* colour = nullptr) {
    if (auto* label = page->Control<CLabelControl>(id)) {
        label->SetString(text);
        if (colour) label->SetColor(*colour);
    }
}

// The card's name and grade in the grade's colour, its options from the top row down (options
// without an attribute leave no gap).
void ShowTransformText(CFrameLayer* page, const PropTransform& record, int nameId, int gradeId,
                       const OptionRows& rows) {
    const Color3B colour = CColorDefs::GetTextColor(record.grade);
    SetLabel(page, nameId, record.name, &colour);
    SetLabel(page, gradeId, CScript::GetItemGrade(record.grade), &colour);
    // All rows are hidden first, because a card with fewer options than the one shown before would
    // otherwise leave that card's last rows on the page.
    for (const auto& [name, value] : rows) page->ShowControl(name, false), page->ShowControl(value, false);
    size_t row = 0;
    for (const ItemAttrModif& option : record.bonuses) {
        // The row index advances only for a real option: attributes 5, 0, 9 fill rows 0 and 1, and
        // rows 2 to 6 stay hidden. Options beyond the seventh row are dropped.
        if (option.nAttribute <= 0 || row >= std::size(rows)) continue;
        const auto [name, value] = rows[row++];
        SetLabel(page, name, CScript::GetAttribute(option.nAttribute));
        SetLabel(page, value,
                 CScript::GetOptionNumberString(option.nAttribute, option.nValueType, static_cast<float>(option.dValue),
                                                true));
        page->ShowControl(name, true), page->ShowControl(value, true);
    }
}

// Without the window the filter is 0, which OfAttackType takes as no filter.
int AttackFilter() {
    CWndTransformWindow2* window = CWndTransformWindow2::GetInstance();
    return window ? window->GetComboFilter() : 0;
}

} // namespace

// Sorts the by-value table parameter, then collects from it grade by grade. Within a grade the
// owned cards come first, and each group keeps the sorted order, because every pass walks the
// table from its start. The pointers returned are the table's own records, not copies.
std::vector<PropTransform*> TransformListOrder(std::vector<PropTransform*> table, int grade, int subTab,
                                               int attackFilter) {
    // A total order: the sort order, then the card id, records before empty entries.
    std::sort(table.begin(), table.end(), [](const PropTransform* a, const PropTransform* b) {
        // Null entries are equal to each other and come after every record; testing them first
        // also keeps the lines below from reading through a null pointer.
        if (!a || !b) return a != nullptr && b == nullptr;
        if (a->sortOrder != b->sortOrder) return a->sortOrder < b->sortOrder;
        return a->transformId < b->transformId;
    });
    CUser2D* player = CUser2D::GetActiveUser();
    // With no active player, race and class are both -1, so only a card whose own race is -1 can
    // pass the race test below.
    const int race = player ? player->GetRace() : -1;
    const int playerClass = player ? player->GetClass() : -1;
    auto keep = [&](const PropTransform* card) {
        const int count = Count(card);
        // Grade 0 means all grades, and that view holds owned cards only. A single grade also
        // lists the cards not owned, unless the sub tab rules them out.
        if (grade == 0 && count <= 0) return false;
        switch (subTab) {
        // Synthesis needs a spare copy: a card held once is left out, matching FillSynthesisSlots,
        // which uses at most count - 1 copies.
        case CTabTransformList::kSubSynthesis: return count > 1;
        case CTabTransformList::kSubQuick: return count > 0 && Serves(*card, playerClass);
        default: return OfAttackType(*card, attackFilter);
        }
    };
    std::vector<PropTransform*> shown;
    // Grade 0 walks from 7 down to 0, highest grade first; any other grade makes a single pass,
    // for example from 5 to 5.
    for (int g = grade > 0 ? grade : 7; g >= (grade > 0 ? grade : 0); --g)
        for (bool owned : {true, false})
            for (PropTransform* card : table)
                if (card && card->grade == g && (Count(card) > 0) == owned && card->race == race && keep(card))
                    shown.push_back(card);
    return shown;
}

void ShowTransformView(CFrameLayer* page, CPetSkeletonView& view, const PropTransform& record) {
    // The old textures are released before the load below, which is handed the address of the same
    // name list. Released afterwards, the list could no longer be relied on to name the old card's
    // textures.
    view.ReleaseTextures();
    view.Remove();
    view.ShowLoaded(page, LoadTransformSkeleton(record, &view.TextureNames()), Count(&record) > 0);
    // All five effects are stopped first, so that changing from a grade 5 card to a grade 3 card
    // does not leave two effects running.
    for (int id : kGradeEffects)
        if (FRKParticleNode3D* effect = page->Control<FRKParticleNode3D>(id)) effect->Stop();
    // The range check guards the table index: grade 2 takes entry 0, grade 4 takes entry 2 (1263)
    // and grade 6 takes entry 4. Cards of other grades have no effect.
    if (record.grade >= 2 && record.grade <= 6)
        if (FRKParticleNode3D* effect = page->Control<FRKParticleNode3D>(kGradeEffects[record.grade - 2]))
            effect->Start();
}

void RestartShownGradeEffect(CFrameLayer* page) {
    // A stopped effect is hidden: the one shown is the card's.
    for (int id : kGradeEffects)
        if (FRKParticleNode3D* effect = page->Control<FRKParticleNode3D>(id); effect && effect->isVisible())
            effect->Stop(), effect->Start();
}

// ---- the window --------------------------------------------------------------------------------------

CWndTransformWindow2::CWndTransformWindow2() {
    if (CRootLayer* root = CRootLayer::PeekInstance()) root->SetZoneVisible(false);
}

CWndTransformWindow2::~CWndTransformWindow2() {
    if (CRootLayer* root = CRootLayer::PeekInstance()) root->SetZoneVisible(true);
    // The pointer is cleared only if it still names this window; a newer instance that has taken
    // it over stays registered.
    if (m_pInstance == this) m_pInstance = nullptr;
}

Node* CWndTransformWindow2::MakeCustomControl(CPropWndCtrl* record) {
    // Only the position of the placeholder is kept. Initialize hands it to both tab controls, so
    // it has to be known before SetClassName is called there.
    if (record && record->m_nId == kTabPlace) m_ptTabPos = GetControlPos(record);
    return nullptr;
}

bool CWndTransformWindow2::Initialize(Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    auto* cards = Control<CTabControl>(kTabCards);
    auto* collections = Control<CTabControl>(kTabCollections);
    for (CTabControl* tab : {cards, collections})
        if (tab) tab->setLocalZOrder(4);
    SetBaseTabControl(cards);
    if (cards) cards->SetClassName("CTabTransformList", this, m_ptTabPos, true, nullptr);
    if (collections) collections->SetClassName("CTabTransformCollection", this, m_ptTabPos, true, nullptr);
    // The combos are created only after this selection, which is one reason why the tab handlers
    // and SetEquipComboView test them for null.
    SelectTab(kTabCards);
    m_pCollectionCombo = MakeFilterCombo(this, kCollectionPlace, kCollectionCombo,
                                         {LocalText("전체 보기"), LocalText("활성화 보기"), LocalText("비활성화 보기")},
                                         [this](CEvent*) {
                                             // The member is read when the callback runs, since
                                             // the combo is not assigned to it until
                                             // MakeFilterCombo has returned.
                                             if (m_pCollectionCombo)
                                                 OnCollectionComboChosen(m_pCollectionCombo->GetCurSelectIndex());
                                         });
    m_pAttackCombo =
        MakeFilterCombo(this, kAttackPlace, kAttackCombo,
                        {LocalText("전체 보기"), LocalText("근거리 보기"), LocalText("원거리 보기")}, [this](CEvent*) {
                            // The index of the entry becomes the filter itself: 0 for all, 1 for
                            // melee, 2 for ranged. OfAttackType compares it with GetAttackType, so
                            // reordering the entries would change what each one selects.
                            if (m_pAttackCombo) OnAttackComboChosen(m_pAttackCombo->GetCurSelectIndex());
                        });
    // Both combos end the setup hidden, whatever the tab selection above did; later tab and sub
    // tab changes decide which one appears.
    for (CComboControl* combo : {m_pCollectionCombo, m_pAttackCombo})
        if (combo) combo->setVisible(false);
    UpdateGoldCash();
    return built;
}

void CWndTransformWindow2::OnButton_Shop() {
    OpenPetShop(0);
}

void CWndTransformWindow2::OnButton_Gold() {
    OpenPetShop(1);
}

void CWndTransformWindow2::OnButton_Ruby() {
    OpenPetShop(2);
}

bool CWndTransformWindow2::OnControlEventHandler(CEvent* event) {
    // Taps on the two tabs arrive here like button taps and share the table. The handler reports
    // true even for an event that matches no row.
    static const TapRow<CWndTransformWindow2> kTaps[] = {
        {kShop, &CWndTransformWindow2::OnButton_Shop},        {kGold, &CWndTransformWindow2::OnButton_Gold},
        {kRuby, &CWndTransformWindow2::OnButton_Ruby},        {kTabCards, &CWndTransformWindow2::OnTab_Tab1},
        {kTabCollections, &CWndTransformWindow2::OnTab_Tab2},
    };
    DispatchTap(this, event, kTaps);
    return true;
}

void CWndTransformWindow2::OnCommand(plat::core::Ref* sender) {
    // The command may close this window (its close button): it lives until the popup is settled.
    retain();
    CFrameLayer::OnCommand(sender);
    // Visibility is asked after the base class has handled the command, so it is the state the tap
    // left behind. Only the combo whose button sent the command can keep the popup open; any other
    // command closes it.
    bool ownsMenu = false;
    for (CComboControl* combo : {m_pCollectionCombo, m_pAttackCombo})
        if (combo && sender == combo->GetComboBtn()) ownsMenu = combo->IsVisibleComboList();
    if (ownsMenu)
        ApplyPopupMenu(0);
    else
        CFrameLayer::ClosePopupMenu();
    // This may drop the last reference and destroy the window, so no member may be touched after
    // it.
    release();
}

void CWndTransformWindow2::OnClosePopupMenu() {
    for (CComboControl* combo : {m_pCollectionCombo, m_pAttackCombo})
        if (combo) combo->CloseComboList();
}

void CWndTransformWindow2::OnTab_Tab1(CEvent*) {
    // The attack combo returns only if the list still stands on its info sub tab. On the other sub
    // tabs it stays hidden, and BeforeListSubTab brings it back when the info page is chosen.
    if (CTabTransformList* list = CTabTransformList::GetInstance();
        list && list->GetSubTab() == CTabTransformList::kSubInfo)
        SetEquipComboView(true);
    if (m_pCollectionCombo) m_pCollectionCombo->setVisible(false);
    RefreshBaseAni();
}

void CWndTransformWindow2::OnTab_Tab2(CEvent*) {
    SetEquipComboView(false);
    if (m_pCollectionCombo) {
        m_pCollectionCombo->setVisible(true);
        m_pCollectionCombo->SetSelectWithIndexEx(0);
    }
    // Both combos write the same filter field, so it is cleared here, before the collection list
    // is made; an attack type chosen on the card tab must not carry over as a collection choice.
    m_nComboFilter = 0;
    if (CTabTransformCollection* tab = CTabTransformCollection::GetInstance()) tab->MakeCollectionList();
    RefreshBaseAni();
}

void CWndTransformWindow2::SetQuick() {
    CTabTransformList* list = CTabTransformList::GetInstance();
    if (!list) return;
    list->SelectTab(CTabTransformList::kTabQuick);
    // The sub tab is set before the list is filled, because TransformListOrder picks its cards by
    // sub tab: the quick one takes owned cards that serve the player's class.
    list->SetSubTab(CTabTransformList::kSubQuick);
    list->SetList(list->GetGradeFilter());
    list->InitTabChange();
}

void CWndTransformWindow2::UpdateList() {
    if (CTabTransformList* list = CTabTransformList::GetInstance()) {
        list->SetList(list->GetGradeFilter());
        list->InitTabChange();
        // The page was drawn with the synthesis slots the reset has just emptied: drawn again.
        list->SetListPage(list->GetCurPage());
    }
    if (CTabTransformCollection* tab = CTabTransformCollection::GetInstance()) tab->UpdateCollectionList();
}

void CWndTransformWindow2::RefreshBaseAni() {
    if (CTabTransformCollection* tab = CTabTransformCollection::GetInstance()) tab->RefreshBaseAni();
    if (CTabTransformList* list = CTabTransformList::GetInstance()) list->RefreshBaseAni();
}

// Showing the combo resets both its entry and the filter to 0, so the two agree. Hiding it leaves
// the filter as it is, which the quick and synthesis sub tabs do not read.
void CWndTransformWindow2::SetEquipComboView(bool show) {
    if (!m_pAttackCombo) return;
    m_pAttackCombo->setVisible(show);
    if (!show) return;
    m_nComboFilter = 0;
    m_pAttackCombo->SetSelectWithIndexEx(0);
}

void CWndTransformWindow2::OnAttackComboChosen(int value) {
    // The filter is stored before SetList, since building the list reads it back through
    // AttackFilter.
    m_nComboFilter = value;
    if (CTabTransformList* list = CTabTransformList::GetInstance()) list->SetList(list->GetGradeFilter());
}

void CWndTransformWindow2::OnCollectionComboChosen(int value) {
    m_nComboFilter = value;
    if (CTabTransformCollection* tab = CTabTransformCollection::GetInstance()) tab->MakeCollectionList();
}

void CWndTransformWindow2::UpdateGoldCash() {
    for (int id : {kGoldShow, kRubyShow})
        if (auto* display = Control<CGoldControl>(id)) display->Update(0);
}

// ---- the list page -----------------------------------------------------------------------------------

CTabTransformList::CTabTransformList() {
    // The host is one slot per mode, shared by all card panels. The destructor empties it only
    // while it still holds this page, so a page created before the old one is destroyed keeps its
    // place.
    CPanelTransformCard::SetHost(CPanelTransformCard::kModeList, this);
}

CTabTransformList::~CTabTransformList() {
    if (CPanelTransformCard::GetHost(CPanelTransformCard::kModeList) == this)
        CPanelTransformCard::SetHost(CPanelTransformCard::kModeList, nullptr);
    if (m_pInstance == this) m_pInstance = nullptr;
}

void CTabTransformList::RefreshBaseAni() {
    if (CTabTransformListInfo* info = CTabTransformListInfo::GetInstance()) info->RefreshBaseAni();
}

// ---- the quick-slot page -----------------------------------------------------------------------------

CTabTransformListQuick::CTabTransformListQuick() {
    CPanelTransformCard::SetHost(CPanelTransformCard::kModeQuick, this);
}

CTabTransformListQuick::~CTabTransformListQuick() {
    if (CPanelTransformCard::GetHost(CPanelTransformCard::kModeQuick) == this)
        CPanelTransformCard::SetHost(CPanelTransformCard::kModeQuick, nullptr);
    if (m_pInstance == this) m_pInstance = nullptr;
}

// A specialisation must be declared before the template code that uses it is instantiated, so new
// ones belong above the explicit instantiation that needs them.
template <> bool TransformCards::Owns(int transformId) {
    CTransForm* cards = CTransForm::GetInstance();
    return cards && cards->GetCountTransForm(transformId) > 0;
}

template <> void TransformCards::SetQuickSlot(int transformId, int slot) {
    if (CTransForm* cards = CTransForm::GetInstance()) cards->SetTransformQuick(transformId, slot);
}

template <> int TransformCards::SelectedId(const CTabTransformList& list) {
    return list.GetSelectId();
}

template <> void TransformCards::ClearSelection(CTabTransformList& list) {
    list.SetSelectTransform(nullptr);
}

template class TQuickSlotPage<TransformCards>;

// ---- the list page -----------------------------------------------------------------------------------

template <> int TransformCards::Id(const PropTransform& record) {
    return record.transformId;
}

// A missing card table gives an empty list. The attack filter is passed for every sub tab, but
// TransformListOrder applies it only outside synthesis and quick.
template <> std::vector<PropTransform*> TransformCards::ListOrder(int grade, int subTab) {
    CPropTransform* table = CPropTransform::GetInstance();
    return TransformListOrder(table ? table->GetArrayTransform() : std::vector<PropTransform*>{}, grade, subTab,
                              AttackFilter());
}

// Fills the slots from the player's cards of one grade and returns true only when every slot is
// taken. On false the slots written so far stay filled. The vector must already hold kSlots
// entries, as it is indexed without growing, and it is not cleared here.
template <> bool TransformCards::FillSynthesisSlots(int grade, std::vector<int>& slots) {
    CTransForm* cards = CTransForm::GetInstance();
    if (!cards) return false;
    const int kSlots = CTabTransformList::kSlots;
    int filled = 0;
    for (const auto& [id, count] : cards->GetUserTransformGradeList(grade)) {
        // One copy of each card is held back. Counts 3, 1 and 4 give 2, 0 and 3 slots, so filled
        // goes 2, 2, 5 if there are that many slots; the minimum cuts off the copies that no
        // longer fit.
        const int end = std::min(filled + std::max(0, count - 1), kSlots);
        for (int slot = filled; slot < end; ++slot) slots[static_cast<size_t>(slot)] = id;
        filled = std::max(filled, end);
        if (filled >= kSlots) return true;
    }
    return false;
}

template <> void TransformCards::ShowListInfo(PropTransform* record) {
    if (CTabTransformListInfo* info = CTabTransformListInfo::GetInstance()) info->SetTransformInfo(record);
}

template <> void TransformCards::ShowListQuick(PropTransform* record) {
    if (CTabTransformListQuick* quick = CTabTransformListQuick::GetInstance()) {
        quick->SetQuickReady();
        quick->SetTransformInfo(record);
    }
}

template <> void TransformCards::ClearListInfo() {
    if (CTabTransformListInfo* info = CTabTransformListInfo::GetInstance()) info->SetInit();
}

template <> void TransformCards::ClearListQuick() {
    if (CTabTransformListQuick* quick = CTabTransformListQuick::GetInstance()) quick->SetInit();
}

template <> void TransformCards::ShowListSynthesis() {
    RedrawSynthesis();
}

template <> void TransformCards::ClearListSynthesis() {
    if (CTabTransformListSynthesis* synthesis = CTabTransformListSynthesis::GetInstance()) synthesis->SetInit();
}

// Only the info page applies the attack filter: its combo shows (reset to all) there alone.
template <> void TransformCards::BeforeListSubTab(int subTab) {
    if (CWndTransformWindow2* window = CWndTransformWindow2::GetInstance())
        window->SetEquipComboView(subTab == CTabTransformList::kSubInfo);
}

// The info page's effect is started afresh when its sub tab is chosen; the other sub tabs need
// nothing here.
template <> void TransformCards::AfterListSubTab(int subTab) {
    if (subTab != CTabTransformList::kSubInfo) return;
    if (CTabTransformList* list = CTabTransformList::GetInstance()) list->RefreshBaseAni();
}

template <> void TransformCards::Toast(const char* key) {
    ShowTransformToast(key);
}

template class TCardListTab<TransformCards>;

bool CTabTransformListQuick::Initialize(Node* parent, unsigned long value) {
    const bool built = TQuickSlotPage::Initialize(parent, value);
    SetInit();
    ShowQuickSlots();
    return built;
}

// Leaves the page without a card: the name, the grade, label 1382 and all option rows are hidden
// until SetTransformInfo shows them again.
void CTabTransformListQuick::SetInit() {
    for (int id : {1371, 1382, 1393}) ShowControl(id, false);
    for (const auto& [name, value] : kQuickOptionRows) ShowControl(name, false), ShowControl(value, false);
}

void CTabTransformListQuick::SetTransformInfo(PropTransform* record) {
    // A null record leaves the page as it stands; emptying it is the task of SetInit.
    if (!record) return;
    for (int id : {1371, 1382, 1393}) ShowControl(id, true);
    ShowTransformText(this, *record, 1371, 1393, kQuickOptionRows);
}

// ---- the synthesis page ------------------------------------------------------------------------------

CTabTransformListSynthesis::CTabTransformListSynthesis() {
    CPanelTransformCard::SetHost(CPanelTransformCard::kModeSynthesis, this);
}

CTabTransformListSynthesis::~CTabTransformListSynthesis() {
    if (CPanelTransformCard::GetHost(CPanelTransformCard::kModeSynthesis) == this)
        CPanelTransformCard::SetHost(CPanelTransformCard::kModeSynthesis, nullptr);
    if (m_pInstance == this) m_pInstance = nullptr;
}

bool CTabTransformListSynthesis::Initialize(Node* parent, unsigned long value) {
    const bool built = TSynthesisPage::Initialize(parent, value);
    SetInit();
    return built;
}

template <> const std::vector<int>& TransformCards::SynthesisSlots(const CTabTransformList& list) {
    return list.GetSynthesisSlots();
}

template <> void TransformCards::SendSynthesis(const std::vector<int>& slots, bool showResult) {
    CNetMsgTransForm::GetInstance()->SendTransformCompose(slots, showResult);
}

template class TSynthesisPage<TransformCards>;

// ---- the info page -----------------------------------------------------------------------------------

CTabTransformListInfo::CTabTransformListInfo() {
    // The skeleton at its own scale, its silhouette drawn with a wide margin.
    m_view.SetStyle(0.66f, 50);
}

CTabTransformListInfo::~CTabTransformListInfo() {
    // Repeats the release made in onExit, to cover a page destroyed without having gone through
    // it.
    m_view.ReleaseTextures();
    if (m_pInstance == this) m_pInstance = nullptr;
}

Node* CTabTransformListInfo::MakeCustomControl(CPropWndCtrl* record) {
    if (record && record->m_nId == kView) m_view.SetArea(this, record);
    return nullptr;
}

bool CTabTransformListInfo::Initialize(Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    // ShowTransformView stops and starts these same nodes for each card shown, so they must
    // outlast a stop.
    for (int id : kGradeEffects)
        if (FRKParticleNode3D* effect = Control<FRKParticleNode3D>(id)) effect->Stop(), effect->SetAutoRemove(false);
    SetInit();
    SetTransformSummonItemCount();
    return built;
}

bool CTabTransformListInfo::OnControlEventHandler(CEvent* event) {
    static const TapRow<CTabTransformListInfo> kTaps[] = {{kTransform, &CTabTransformListInfo::OnButton_Button1}};
    DispatchTap(this, event, kTaps);
    return true;
}

void CTabTransformListInfo::onExit() {
    // The skeleton's pictures leave the texture cache with the page.
    m_view.ReleaseTextures();
    CFrameLayer::onExit();
}

void CTabTransformListInfo::SetInit() {
    const int shown[] = {kName, kCaption, kGrade, kTransform, kScrolls, kScrollImage};
    for (int id : shown) ShowControl(id, false);
    for (const auto& [name, value] : kOptionRows) ShowControl(name, false), ShowControl(value, false);
    // The scroll count is put one level above the rest, so the scroll image cannot cover it.
    for (int id : shown)
        if (Node* node = Control<Node>(id)) node->setLocalZOrder(id == kScrolls ? 3 : 2);
    for (const auto& [name, value] : kOptionRows)
        for (int id : {name, value})
            if (Node* node = Control<Node>(id)) node->setLocalZOrder(2);
    m_view.Remove();
}

void CTabTransformListInfo::SetTransformInfo(PropTransform* record) {
    // Stored before the null check on purpose of order: after a null record the transform button
    // does nothing, while the card already drawn stays on the page.
    m_pShowTransform = record;
    if (!record) return;
    for (int id : {kName, kCaption, kGrade}) ShowControl(id, true);
    const bool owned = Count(record) > 0;
    ShowTransformView(this, m_view, *record);
    ShowTransformText(this, *record, kName, kGrade, kOptionRows);
    // A card the player does not own can be looked at, but the transform button and the scroll
    // count with its image appear only for an owned one.
    for (int id : {kTransform, kScrolls, kScrollImage}) ShowControl(id, owned);
}

void CTabTransformListInfo::SetTransformSummonItemCount() {
    CUser2D* player = CUser2D::GetActiveUser();
    // Without an active player the count reads 0. Only the text is set, so a refresh does not
    // reveal a label that SetTransformInfo has hidden.
    const int scrolls = player ? player->GetContainer()->SumInventoryItemNum(CTransForm::kTransformItem) : 0;
    SetLabel(this, kScrolls, std::to_string(scrolls));
}

void CTabTransformListInfo::RefreshBaseAni() {
    RestartShownGradeEffect(this);
}

// Checks the scroll, then the class, and then either sends the request at once or asks first when
// GetKeep is true, as a transform now in use would be replaced.
void CTabTransformListInfo::OnButton_Button1(CEvent*) {
    if (!m_pShowTransform) return;
    CTransForm* cards = CTransForm::GetInstance();
    // The scroll is asked for before the class.
    if (!cards || !cards->CheckTransformItem()) return ShowTransformToast("변신 주문서가 없습니다.");
    CUser2D* player = CUser2D::GetActiveUser();
    // A missing player gets the same message as a class the card does not serve.
    if (!player || !Serves(*m_pShowTransform, player->GetClass()))
        return ShowTransformToast("변신이 불가능한 직업입니다.");
    const int id = m_pShowTransform->transformId;
    // The null event stands for consent: no question was asked, so OnTransform goes straight on to
    // send.
    if (!cards->GetKeep()) return OnTransform(nullptr, id);
    // The answer comes later: the card is known by its id then, never held.
    CWndAlert::OpenWindow(
        LocalText("즉시(체험용) 변신을 사용하고 있습니다.\n기존 변신을 해제하고 새로운 변신을 적용하시겠습니까 ? "), 2,
        [id](CEvent* answer) { CTabTransformListInfo::OnTransform(answer, id); });
}

// Static, and given only the id, because the page may be gone by the time the alert is answered.
// Any answer but cancel sends the request.
void CTabTransformListInfo::OnTransform(CEvent* answer, int transformId) {
    if (answer && answer->GetControlId() == CWndAlert::ALERT_CANCEL) return;
    CNetMsgTransForm::GetInstance()->SendTransformEquip(transformId);
    // The window is deleted without waiting for the server's reply. This page belongs to that
    // window, so the button handler returns right after the call and reads no member.
    CFrameLayer::DeleteFrame("CWndTransformWindow2");
}

// ---- Installed by the floor list.
void InstallTransformWindow() {
    INSTALL_FRAME_WINDOW(CWndTransformWindow2, CWndTransformWindow2::kFrameId);
    // The window names its card tab class by string in SetClassName, so the class registered here
    // and that string must be kept the same.
    INSTALL_RTTI_CLASS(CTabTransformList);
    INSTALL_RTTI_CLASS(CTabTransformListQuick);
    INSTALL_RTTI_CLASS(CTabTransformListSynthesis);
    INSTALL_RTTI_CLASS(CTabTransformListInfo);
}
