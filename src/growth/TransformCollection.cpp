/*
 * Fills the collection page of the transform window and the panel that sums the bonuses of active
 * collections. The paging, the open row and the card handling come from shared templates; the
 * specialisations here connect them to the transform tables and the player's state. A tapped
 * member card finds the page through the card host table, and the page then marks it in the open
 * row and shows its skeleton, name and grade colour. Static data comes from CPropTransform and the
 * player's progress from CTransForm, and most methods cope with either being absent.
 */
#include "growth/TransformCollection.h"

#include <cstdio>
#include <string>

#include "controls/LabelControl.h"
#include "controls/ListControl.h"
#include "controls/PanelControl.h"
#include "controls/TextBox.h"
#include "data/LocalText.h"
#include "data/Script.h"
#include "features/PropTransform.h"
#include "growth/CardPagesImpl.h"
#include "growth/PetWindows.h"
#include "growth/TransForm.h"
#include "growth/TransformCard.h"
#include "growth/TransformWindow.h"
#include "shell/FRKParticleNode3D.h"
#include "ui/ButtonControl.h"
#include "ui/ColorDefs.h"
#include "ui/Event.h"
#include "ui/Label.h"

using plat::core::Color3B;
using plat::scene::Node;

FRAME_INSTANCE_IMPLEMENT(CPanelTransformCollectionTopList, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CPanelTransformCollectionDownList, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CTabTransformCollection, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CWndTransformCollectionOption, CFrameLayer)

namespace {
// Gives one bonus as display text; both the attribute and its value type go into the wording.
std::string OptionLine(const ItemAttrModif& option) {
    return CScript::GetAddOptionString(option.nAttribute, option.nValueType, static_cast<float>(option.dValue), "", "",
                                       0);
}
} // namespace

// ---- the title row -----------------------------------------------------------------------------------

// Rows are made for a list, which takes over the reference they are made with.
CPanelTransformCollectionTopList* CPanelTransformCollectionTopList::create() {
    // Returns null instead of throwing when memory runs out.
    return new (std::nothrow) CPanelTransformCollectionTopList;
}

CPanelTransformCollectionTopList::~CPanelTransformCollectionTopList() {
    // Rows of this class exist side by side, so only the registered one may clear the shared
    // pointer.
    if (m_pInstance == this) m_pInstance = nullptr;
}

void CPanelTransformCollectionTopList::SetTransformCollection(PropTransformCollection* collection) {
    // The pointer is kept, not copied, so the collection must outlive the row. Passing null leaves
    // the texts last shown.
    m_pCollection = collection;
    UpdateTransformCollection();
}

void CPanelTransformCollectionTopList::UpdateTransformCollection() {
    if (!m_pCollection) return;
    CTransForm* cards = CTransForm::GetInstance();
    // Null when the player has no state for this collection; the title then shows 0 owned and
    // inactive, even if some member cards are owned.
    const TransFormCollection* state = cards ? cards->GetCollection(m_pCollection->collectionId) : nullptr;
    // The members up to the first empty one; owned ones count only with a collection state.
    int total = 0, owned = 0;
    // Members are packed at the front and 0 ends them: with members 11, 12, 0, 0 and only card 11
    // owned, the title gets 1 of 2.
    for (int member : m_pCollection->members) {
        if (member == 0) break;
        ++total;
        if (state && cards->GetCountTransForm(member) > 0) ++owned;
    }
    const ItemAttrModif* options = m_pCollection->bonuses;
    // The text is rebuilt from nothing on each update, otherwise the lines would repeat.
    m_strOptionText.clear();
    // An attribute of 0 marks an unused bonus. The line break belongs to the first bonus, so a
    // lone second one starts without an empty line.
    if (options[0].nAttribute > 0) m_strOptionText += OptionLine(options[0]) + "\n";
    if (options[1].nAttribute > 0) m_strOptionText += OptionLine(options[1]);
    ShowCollectionTitle(this, kTitle, kOptions, m_pCollection->name, owned, total, state && state->m_bActive,
                        m_strOptionText);
}

// ---- the member row ----------------------------------------------------------------------------------

CPanelTransformCollectionDownList* CPanelTransformCollectionDownList::create() {
    return new (std::nothrow) CPanelTransformCollectionDownList;
}

CPanelTransformCollectionDownList::~CPanelTransformCollectionDownList() {
    if (m_pInstance == this) m_pInstance = nullptr;
}

template <> PropTransform* TransformCards::Member(const PropTransformCollection& collection, int i) {
    CPropTransform* table = CPropTransform::GetInstance();
    // The index is checked before it is used, and an empty slot gives null just as a bad index or
    // an absent table does.
    if (!table || i < 0 || i >= static_cast<int>(std::size(collection.members)) || collection.members[i] <= 0)
        return nullptr;
    return table->GetAt(collection.members[i]);
}

template <> void TransformCards::ChooseCollectionCard(CPanelTransformCard* card) {
    // The row does not know its page. It asks the host table, so a choice made while no collection
    // page is registered has no effect.
    if (ITransformCardHost* page = CPanelTransformCard::GetHost(CPanelTransformCard::kModeCollection))
        page->SetSelectTransform(card);
}

// Must stay below the specialisations above: C++ wants a specialisation declared before anything
// that would instantiate the general version.
template class TCollectionMembers<TransformCards, 4>;

// ---- the option panel --------------------------------------------------------------------------------

CWndTransformCollectionOption::~CWndTransformCollectionOption() {
    if (m_pInstance == this) m_pInstance = nullptr;
}

bool CWndTransformCollectionOption::Initialize(Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    // The text box is looked up by id, so it can only be filled after the base class has built the
    // frame's controls.
    SetOptionData();
    return built;
}

void CWndTransformCollectionOption::SetOptionData() {
    // Sums start from zero, otherwise a second call would add the same bonuses again.
    m_vecOption.clear();
    CTransForm* cards = CTransForm::GetInstance();
    CPropTransform* table = CPropTransform::GetInstance();
    if (cards && table)
        for (const TransFormCollection* state : cards->GetCollectionList()) {
            // An inactive collection becomes null here, so one test below skips it together with
            // an id the table does not know.
            const PropTransformCollection* collection =
                state->m_bActive ? table->GetCollectionAt(state->m_nCollectionId) : nullptr;
            if (!collection) continue;
            for (const ItemAttrModif& option : collection->bonuses)
                if (option.nAttribute > 0) AddOptionToSum(m_vecOption, option);
        }
    // The box is written even when the sum is empty, which replaces the text of bonuses that no
    // longer apply.
    if (auto* box = Control<CTextBox>(kText)) box->SetString(OptionSumText(m_vecOption));
}

// ---- the collection page -----------------------------------------------------------------------------

template <> std::vector<PropTransformCollection*> TransformCards::FilteredCollections() {
    CPropTransform* table = CPropTransform::GetInstance();
    if (!table) return {};
    CWndTransformWindow2* window = CWndTransformWindow2::GetInstance();
    // Without the window the filter falls back to 0. The table knows nothing of the player's
    // progress, so the callback tells it whether a collection id is active.
    return table->GetCollectionFilterList(window ? window->GetComboFilter() : 0, [](int id) {
        CTransForm* cards = CTransForm::GetInstance();
        const TransFormCollection* state = cards ? cards->GetCollection(id) : nullptr;
        return state && state->m_bActive;
    });
}

template <> void TransformCards::PrepareCollectionPage(CFrameLayer* page) {
    // Effects are silenced until something restarts them. Auto-removal is turned off so that a
    // stopped effect stays in the page and can be played again.
    for (int id : {1296, 1297, 1263, 1041, 1071})
        if (auto* effect = page->Control<FRKParticleNode3D>(id)) effect->Stop(), effect->SetAutoRemove(false);
}

template <> void TransformCards::ShowTitle(CPanelTransformCollectionTopList& row, PropTransformCollection* collection) {
    row.SetTransformCollection(collection);
}

template <> void TransformCards::UpdateTitle(CPanelTransformCollectionTopList& row) {
    row.UpdateTransformCollection();
}

template class TCollectionPage<TransformCards, CPetSkeletonView>;

CTabTransformCollection::CTabTransformCollection() {
    // Registered on construction, so cards made while the page is being built already find their
    // host.
    CPanelTransformCard::SetHost(CPanelTransformCard::kModeCollection, this);
    m_view.SetStyle(0.66f, 50);
}

CTabTransformCollection::~CTabTransformCollection() {
    // The skeleton's textures are given back while the view member still exists.
    m_view.ReleaseTextures();
    // A newer page may have registered in the meantime; clearing the slot without this test would
    // cut off its taps.
    if (CPanelTransformCard::GetHost(CPanelTransformCard::kModeCollection) == this)
        CPanelTransformCard::SetHost(CPanelTransformCard::kModeCollection, nullptr);
    if (m_pInstance == this) m_pInstance = nullptr;
}

void CTabTransformCollection::SetSelectTransform(CPanelTransformCard* card) {
    // Cards can be chosen only while a member row is open, and an empty card has no record to
    // show.
    if (!m_pDownList || !card || !card->GetTransformData()) return;
    // The row is marked first, then the view and the name follow from the same record, so all
    // three agree on the chosen card.
    m_pDownList->SetSelectTransform(card);
    const PropTransform* record = card->GetTransformData();
    ShowTransformView(this, m_view, *record);
    if (auto* label = Control<CLabelControl>(kName)) {
        label->SetString(record->name);
        label->SetColor(CColorDefs::GetTextColor(record->grade));
    }
}

void CTabTransformCollection::RefreshBaseAni() {
    RestartShownGradeEffect(this);
}

// ---- Installed by the floor list.
void InstallTransformCollection() {
    // Page and rows are registered as classes to be made by name, while the option panel is
    // registered as a window with its own frame id.
    INSTALL_RTTI_CLASS(CPanelTransformCollectionTopList);
    INSTALL_RTTI_CLASS(CPanelTransformCollectionDownList);
    INSTALL_RTTI_CLASS(CTabTransformCollection);
    INSTALL_FRAME_WINDOW(CWndTransformCollectionOption, CWndTransformCollectionOption::kFrameId);
}
