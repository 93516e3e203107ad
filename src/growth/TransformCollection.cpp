#include "growth/TransformCollection.h"

#include <cstdio>
#include <string>

#include "data/Script.h"
#include "data/features/PropTransform.h"
#include "growth/PetWindows.h"
#include "growth/TransForm.h"
#include "growth/TransformCard.h"
#include "ui/Label.h"
#include "ui/controls/LabelControl.h"
#include "ui/controls/TextBox.h"

using plat::core::Color3B;
using plat::scene::Node;

FRAME_INSTANCE_IMPLEMENT(CPanelTransformCollectionTopList, CFrameLayer)
static const CFrameLayerFinder s_transformTopFinder(CPanelTransformCollectionTopList::kFrameId, "CPanelTransformCollectionTopList");
FRAME_INSTANCE_IMPLEMENT(CPanelTransformCollectionDownList, CFrameLayer)
static const CFrameLayerFinder s_transformDownFinder(CPanelTransformCollectionDownList::kFrameId, "CPanelTransformCollectionDownList");
FRAME_INSTANCE_IMPLEMENT(CWndTransformCollectionOption, CFrameLayer)
static const CFrameLayerFinder s_transformOptionFinder(CWndTransformCollectionOption::kFrameId, "CWndTransformCollectionOption");

namespace {
constexpr int kCardPlaces[CPanelTransformCollectionDownList::kCards] = {1035, 1011, 1065, 1066};

std::string OptionLine(const ItemAttrModif& option) {
    return CScript::GetAddOptionString(option.nAttribute, option.nValueType, static_cast<float>(option.dValue), "", "", 0);
}
} // namespace

// ---- the title row -----------------------------------------------------------------------------------

// Rows are made for a list, which takes over the reference they are made with.
CPanelTransformCollectionTopList* CPanelTransformCollectionTopList::create() {
    return new (std::nothrow) CPanelTransformCollectionTopList;
}

CPanelTransformCollectionTopList::~CPanelTransformCollectionTopList() {
    if (m_pInstance == this) m_pInstance = nullptr;
}

void CPanelTransformCollectionTopList::SetTransformCollection(PropTransformCollection* collection) {
    m_pCollection = collection;
    UpdateTransformCollection();
}

void CPanelTransformCollectionTopList::UpdateTransformCollection() {
    if (!m_pCollection) return;
    CTransForm* cards = CTransForm::GetInstance();
    const TransFormCollection* state = cards ? cards->GetCollection(m_pCollection->collectionId) : nullptr;
    const Color3B colour = state && state->m_bActive ? Color3B(255, 255, 255) : Color3B(145, 145, 145);
    // The members up to the first empty one; owned ones count only with a collection state.
    int total = 0, owned = 0;
    for (int member : m_pCollection->members) {
        if (member == 0) break;
        ++total;
        if (state && cards->GetCountTransForm(member) > 0) ++owned;
    }
    char counts[32];
    std::snprintf(counts, sizeof counts, " (%d/%d)", owned, total);
    if (auto* title = dynamic_cast<CLabelControl*>(GetNodeAt(kTitle))) {
        title->SetString(m_pCollection->name + counts);
        title->SetColor(colour);
    }
    const ItemAttrModif* options = m_pCollection->bonuses;
    m_strOptionText.clear();
    if (options[0].nAttribute > 0) m_strOptionText += OptionLine(options[0]) + "\n";
    if (options[1].nAttribute > 0) m_strOptionText += OptionLine(options[1]);
    if (auto* box = dynamic_cast<CTextBox*>(GetNodeAt(kOptions))) {
        box->SetString(m_strOptionText);
        if (CLabel* label = box->GetLabel()) label->setColor(colour);
    }
}

// ---- the member row ----------------------------------------------------------------------------------

CPanelTransformCollectionDownList* CPanelTransformCollectionDownList::create() {
    return new (std::nothrow) CPanelTransformCollectionDownList;
}

CPanelTransformCollectionDownList::~CPanelTransformCollectionDownList() {
    if (m_pInstance == this) m_pInstance = nullptr;
}

Node* CPanelTransformCollectionDownList::MakeCustomControl(CPropWndCtrl* record) {
    if (!record) return nullptr;
    for (int i = 0; i < kCards; ++i)
        if (record->m_nId == kCardPlaces[i]) m_ptCardPos[i] = GetControlPos(record);
    return nullptr;
}

bool CPanelTransformCollectionDownList::Initialize(Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    for (int i = 0; i < kCards; ++i) {
        CPanelTransformCard* card = CPanelTransformCard::create();
        if (!card) continue;
        card->InitializeFrame(this, true, nullptr);
        card->setVisible(false);
        card->setPosition(m_ptCardPos[i]);
        m_pCard[i] = card;
    }
    return built;
}

void CPanelTransformCollectionDownList::SetTransformCollection(PropTransformCollection* collection) {
    m_pCollection = collection;
    UpdateTransformCollection();
}

void CPanelTransformCollectionDownList::UpdateTransformCollection() {
    for (CPanelTransformCard* card : m_pCard)
        if (card) card->setVisible(false);
    if (!m_pCollection) return;
    CPropTransform* table = CPropTransform::GetInstance();
    for (int i = 0; i < kCards; ++i) {
        const int member = m_pCollection->members[i];
        if (member <= 0 || !m_pCard[i]) continue;
        m_pCard[i]->SetData(table ? table->GetAt(member) : nullptr, CPanelTransformCard::kModeCollection);
        m_pCard[i]->setVisible(true);
    }
    if (ITransformCardHost* page = CPanelTransformCard::GetHost(CPanelTransformCard::kModeCollection))
        page->SetSelectTransform(m_pCard[0]);
}

void CPanelTransformCollectionDownList::SetSelectTransform(CPanelTransformCard* card) {
    for (CPanelTransformCard* each : m_pCard)
        if (each) each->SetCheckBox(false);
    if (card) card->SetCheckBox(true);
}

// ---- the option panel --------------------------------------------------------------------------------

CWndTransformCollectionOption::~CWndTransformCollectionOption() {
    if (m_pInstance == this) m_pInstance = nullptr;
}

bool CWndTransformCollectionOption::Initialize(Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    SetOptionData();
    return built;
}

void CWndTransformCollectionOption::SetOptionData() {
    m_vecOption.clear();
    CTransForm* cards = CTransForm::GetInstance();
    CPropTransform* table = CPropTransform::GetInstance();
    if (cards && table)
        for (const TransFormCollection* state : cards->GetCollectionList()) {
            const PropTransformCollection* collection = state->m_bActive ? table->GetCollectionAt(state->m_nCollectionId) : nullptr;
            if (!collection) continue;
            for (const ItemAttrModif& option : collection->bonuses)
                if (option.nAttribute > 0) AddOptionToSum(m_vecOption, option);
        }
    if (auto* box = dynamic_cast<CTextBox*>(GetNodeAt(kText))) box->SetString(OptionSumText(m_vecOption));
}
