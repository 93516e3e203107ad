#include "growth/PetCard.h"

#include <algorithm>
#include <string>

#include "app/shell/SystemNotice.h"
#include "core/LogText.h"
#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "data/LocalText.h"
#include "data/PropItem.h"
#include "data/Script.h"
#include "data/features/PropPet.h"
#include "growth/NetMsgServantPet.h"
#include "growth/PetManager.h"
#include "growth/PetTabs.h"
#include "growth/PetWindows.h"
#include "platform/files/file_utils.h"
#include "platform/gfx/texture_cache.h"
#include "platform/scene/clipping_node.h"
#include "platform/scene/draw_node.h"
#include "platform/scene/sprite.h"
#include "render/AniSpritePack.h"
#include "render/ModelManager2D.h"
#include "render/ShaderSprite.h"
#include "resource/SprPack.h"
#include "ui/CheckControl.h"
#include "ui/ColorDefs.h"
#include "ui/Event.h"
#include "ui/FactoryControl.h"
#include "ui/WndAlert.h"
#include "ui/controls/LabelControl.h"
#include "ui/Label.h"
#include "ui/controls/TextBox.h"

using plat::core::Color3B;
using plat::core::Vec2;
using plat::scene::Node;

FRAME_INSTANCE_IMPLEMENT(CPanelPetCard, CFrameLayer)
static const CFrameLayerFinder s_petCardFinder(CPanelPetCard::kFrameId, "CPanelPetCard");
FRAME_INSTANCE_IMPLEMENT(CPanelPetCollectionTopList, CFrameLayer)
static const CFrameLayerFinder s_topListFinder(CPanelPetCollectionTopList::kFrameId, "CPanelPetCollectionTopList");
FRAME_INSTANCE_IMPLEMENT(CPanelPetCollectionDownList, CFrameLayer)
static const CFrameLayerFinder s_downListFinder(CPanelPetCollectionDownList::kFrameId, "CPanelPetCollectionDownList");

namespace {

constexpr int kModelType = 5, kModelMotion = 10;
const Color3B kWhite(255, 255, 255);

CSprPack* LoadPetPack(const PropPet* pet) {
    CPropItem* items = CPropItem::GetInstance();
    const PropItem* item = items ? items->GetPropItem(static_cast<int>(pet->itemId)) : nullptr;
    CModelManager2D* models = CModelManager2D::GetInstance();
    if (!item || !models) return nullptr;
    const std::string name = models->MakeString(kModelType, item->morphId, kModelMotion, -1, -1);
    if (name.empty()) return nullptr;
    return CSprPack::Load(MakePathWithDir(PrefixPath::sprite, name).c_str(), false, true);
}

int PetModel(const PropPet* pet) {
    CPropItem* items = CPropItem::GetInstance();
    const PropItem* item = items ? items->GetPropItem(static_cast<int>(pet->itemId)) : nullptr;
    return item ? item->morphId : 0;
}

} // namespace

void ShowPetToast(const char* key) {
    ShowSystemNotice(LocalText(key), Color3B(255, 162, 2), 6, Color3B(0, 0, 0), true, 3.0f, false);
}

// ---- the card ----------------------------------------------------------------------------------------

CPanelPetCard* CPanelPetCard::create() {
    return plat::core::createAutoreleased<CPanelPetCard>();
}

CPanelPetCard::~CPanelPetCard() {
    if (m_pInstance == this) m_pInstance = nullptr;
}

bool CPanelPetCard::Initialize(Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    for (int id : {kCount, kCheck})
        if (Node* node = GetNodeAt(static_cast<unsigned>(id))) node->setLocalZOrder(2);
    m_figure.Attach(this, kImage);
    return built;
}

bool CPanelPetCard::OnControlEventHandler(CEvent* event) {
    if (event && event->GetControlId() == kCheck) OnCheck_Check1(event);
    return true;
}

int CPanelPetCard::GetPetId() const {
    return m_pPetData ? m_pPetData->petId : 0;
}

void CPanelPetCard::SetData(PropPet* pet, int mode) {
    m_pPetData = pet;
    m_nCardMode = mode;
    m_figure.StopUpdate();
    if (!pet) return;
    CSprPack* pack = LoadPetPack(pet);
    if (!pack) {
        CLogText::LogMobile(4, "pet card: pet %d has no figure; the card keeps its pictures", pet->petId);
        return;
    }
    CPetManager* pets = CPetManager::GetInstance();
    const UserPet* owned = pets->GetUserPet(pet->petId);
    m_figure.Show(pack, PetModel(pet), owned != nullptr);
    char background[64];
    std::snprintf(background, sizeof background, "interface/buddy/ui_pet_grade%02d_background.png", pet->grade);
    m_figure.SetImage(background);
    if (Node* count = GetNodeAt(kCount)) count->setVisible(false);
    if (owned) SetRealCount(owned->m_nCount - 1);
}

void CPanelPetCard::SetRealCount(int count) {
    m_nRealCount = count;
    if (m_nCardMode != kModeList) return;
    CTabPetList* list = CTabPetList::GetInstance();
    m_figure.ShowSpares(kCount, count, count == 0 && list && list->GetSubTab() == CTabPetList::kSubSynthesis);
}

void CPanelPetCard::SetCheckBox(bool on) {
    m_figure.SetCheck(kCheck, on);
}

bool CPanelPetCard::GetSelect() const {
    return m_figure.GetCheck(kCheck);
}

void CPanelPetCard::SetViewMode() {
    m_figure.SetViewMode(kCheck, kCount);
}

void CPanelPetCard::SetEmptyCard(int mode) {
    m_pPetData = nullptr;
    m_nCardMode = mode;
    m_figure.Remove();
    m_figure.SetImage("interface/buddy/ui_pet_select_background.png");
    if (Node* count = GetNodeAt(kCount)) count->setVisible(false);
    m_figure.StopUpdate();
}

void CPanelPetCard::OnUpdate(float dt) {
    m_figure.OnUpdate(dt);
}

void CPanelPetCard::OnCheck_Check1(CEvent*) {
    switch (m_nCardMode) {
    case kModeList:
    case kModeResult:
        if (CTabPetList* list = CTabPetList::GetInstance()) list->SetSelectPet(this);
        break;
    case kModeQuick:
        if (CTabPetListQuick* quick = CTabPetListQuick::GetInstance()) quick->SetSelectPet(this);
        break;
    case kModeSynthesis:
        if (CTabPetListSynthesis* synthesis = CTabPetListSynthesis::GetInstance()) synthesis->SetSelectPet(this);
        break;
    case kModeCollection:
        if (CTabPetCollection* collection = CTabPetCollection::GetInstance()) collection->SetSelectPet(this);
        break;
    case kModeQuickPopup: {
        if (!m_pPetData) return;
        CPetManager* pets = CPetManager::GetInstance();
        if (!pets->CheckSummonItem()) return ShowPetToast("펫 소환서가 없습니다.");
        if (pets->GetKeep()) {
            // The answer comes later: the card is looked up again by its pet then, never held.
            const int petId = m_pPetData->petId;
            CWndAlert::OpenWindow(LocalText("체험 펫을 소환 중입니다.\n기존 펫을 해제하고 새로운 펫을 소환하시겠습니까 ? "), 2,
                                  [petId](CEvent* answer) { CPanelPetCard::SummonAnswered(answer, petId); });
            return;
        }
        OnSummonPet(nullptr);
        break;
    }
    default:
        break;
    }
}

void CPanelPetCard::SummonAnswered(CEvent* answer, int petId) {
    if (answer && answer->GetControlId() == CWndAlert::ALERT_CANCEL) return;
    CNetMsgServantPet::GetInstance()->SendPetSummon(petId);
    if (CWndPetQuickPopup* popup = CWndPetQuickPopup::GetInstance()) popup->Delete();
}

void CPanelPetCard::OnSummonPet(CEvent* event) {
    if (!m_pPetData) return;
    SummonAnswered(event, m_pPetData->petId);
}

// ---- the collection rows -----------------------------------------------------------------------------

namespace {
const Color3B kCollectionGrey(145, 145, 145);

std::string OptionLines(const std::vector<ItemAttrModif>& options) {
    std::string text;
    for (const ItemAttrModif& option : options) {
        if (!text.empty()) text += "\n";
        text += CScript::GetAddOptionString(option.nAttribute, option.nValueType, static_cast<float>(option.dValue), "", "", 0);
    }
    return text;
}
} // namespace

// Rows are made for a list, which takes over the reference they are made with.
CPanelPetCollectionTopList* CPanelPetCollectionTopList::create() {
    return new (std::nothrow) CPanelPetCollectionTopList;
}

CPanelPetCollectionTopList::~CPanelPetCollectionTopList() {
    if (m_pInstance == this) m_pInstance = nullptr;
}

void CPanelPetCollectionTopList::SetPetCollection(PropPetCollection* collection) {
    m_pCollection = collection;
    UpdatePetCollection();
}

void CPanelPetCollectionTopList::UpdatePetCollection() {
    if (!m_pCollection) return;
    CPetManager* pets = CPetManager::GetInstance();
    const UserPetCollection* state = pets->GetUserPetCollection(m_pCollection->collectionId);
    const Color3B colour = state && state->m_bActive ? kWhite : kCollectionGrey;
    int owned = 0;
    if (state)
        for (int member : m_pCollection->pets)
            if (const UserPet* pet = pets->GetUserPet(member); pet && pet->m_nCount > 0) ++owned;
    char counts[32];
    std::snprintf(counts, sizeof counts, " (%d/%d)", owned, static_cast<int>(m_pCollection->pets.size()));
    if (auto* title = dynamic_cast<CLabelControl*>(GetNodeAt(kTitle))) {
        title->SetString(m_pCollection->name + counts);
        title->SetColor(colour);
    }
    if (auto* box = dynamic_cast<CTextBox*>(GetNodeAt(kOptions))) {
        box->SetString(OptionLines(m_pCollection->bonuses));
        if (CLabel* label = box->GetLabel()) label->setColor(colour);
    }
}

CPanelPetCollectionDownList* CPanelPetCollectionDownList::create() {
    return new (std::nothrow) CPanelPetCollectionDownList;
}

CPanelPetCollectionDownList::~CPanelPetCollectionDownList() {
    if (m_pInstance == this) m_pInstance = nullptr;
}

Node* CPanelPetCollectionDownList::MakeCustomControl(CPropWndCtrl* record) {
    static constexpr int kPlaces[kCards] = {1035, 1011, 1065, 1066, 1067};
    if (!record) return nullptr;
    for (int i = 0; i < kCards; ++i)
        if (record->m_nId == kPlaces[i]) m_ptCardPos[i] = GetControlPos(record);
    return nullptr;
}

bool CPanelPetCollectionDownList::Initialize(Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    CTabPetCollection* tab = CTabPetCollection::GetInstance();
    for (int i = 0; i < kCards; ++i) {
        CPanelPetCard* card = CPanelPetCard::create();
        if (!card) continue;
        card->InitializeFrame(this, true, tab ? tab->GetScroll() : nullptr);
        card->setVisible(false);
        card->setPosition(m_ptCardPos[i]);
        m_pPetCard[i] = card;
    }
    return built;
}

void CPanelPetCollectionDownList::SetPetCollection(PropPetCollection* collection) {
    m_pCollection = collection;
    UpdatePetCollection();
}

void CPanelPetCollectionDownList::UpdatePetCollection() {
    for (CPanelPetCard* card : m_pPetCard)
        if (card) card->setVisible(false);
    if (!m_pCollection) return;
    CPropPet* table = CPropPet::GetInstance();
    const int members = std::min(kCards, static_cast<int>(m_pCollection->pets.size()));
    for (int i = 0; i < members; ++i) {
        PropPet* pet = table ? table->GetPetData(m_pCollection->pets[static_cast<size_t>(i)]) : nullptr;
        if (!pet || !m_pPetCard[i]) continue;
        m_pPetCard[i]->SetData(pet, CPanelPetCard::kModeCollection);
        m_pPetCard[i]->setVisible(true);
    }
    if (CTabPetCollection* tab = CTabPetCollection::GetInstance()) tab->SetSelectPet(m_pPetCard[0]);
}

void CPanelPetCollectionDownList::SetSelectPet(CPanelPetCard* card) {
    for (CPanelPetCard* each : m_pPetCard)
        if (each) each->SetCheckBox(false);
    if (card) card->SetCheckBox(true);
}
