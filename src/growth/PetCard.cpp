/*
 * Fills pet cards and collection rows from the pet tables and CPetManager, and routes a card's
 * click to the tab that shows it. SetData prepares the card, loads the figure through the pet's
 * item, and adds the count if the pet is owned. In the quick popup a click summons instead, by way
 * of SummonAnswered, whether or not the player had to confirm first. The specializations near the
 * end connect the shared collection member template to pets.
 */
#include "growth/PetCard.h"

#include <algorithm>
#include <string>

#include "controls/LabelControl.h"
#include "controls/TextBox.h"
#include "core/LogText.h"
#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "data/LocalText.h"
#include "data/PropItem.h"
#include "data/Script.h"
#include "features/PropPet.h"
#include "growth/CardPagesImpl.h"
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
#include "shell/SystemNotice.h"
#include "ui/CheckControl.h"
#include "ui/ColorDefs.h"
#include "ui/Event.h"
#include "ui/FactoryControl.h"
#include "ui/Label.h"
#include "ui/WndAlert.h"

using plat::core::Color3B;
using plat::core::Vec2;
using plat::scene::Node;

FRAME_INSTANCE_IMPLEMENT(CPanelPetCard, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CPanelPetCollectionTopList, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CPanelPetCollectionDownList, CFrameLayer)

namespace {

constexpr int kModelType = 5, kModelMotion = 10;

// Goes from the pet to its item, from the item's morph id to a model name, and from that to a pack
// in the sprite directory. Null comes back if the item, the model manager or the name is missing.
// The pet itself is not tested and must not be null.
CSprPack* LoadPetPack(const PropPet* pet) {
    CPropItem* items = CPropItem::GetInstance();
    const PropItem* item = items ? items->GetPropItem(static_cast<int>(pet->itemId)) : nullptr;
    CModelManager2D* models = CModelManager2D::GetInstance();
    if (!item || !models) return nullptr;
    const std::string name = models->MakeString(kModelType, item->morphId, kModelMotion, -1, -1);
    if (name.empty()) return nullptr;
    return CSprPack::Load(MakePathWithDir(PrefixPath::sprite, name).c_str(), false, true);
}

// Looks up the same item as LoadPetPack, but answers 0 when there is none.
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
    // Many cards can exist while m_pInstance names one at most, so a dying card clears it only if
    // it is the one named; otherwise it would drop a card still alive.
    if (m_pInstance == this) m_pInstance = nullptr;
}

int CPanelPetCard::GetPetId() const {
    return m_pRecord ? m_pRecord->petId : 0;
}

void CPanelPetCard::SetData(PropPet* pet, int mode) {
    // On false the card is not filled any further; the steps below dereference the pet without a
    // test of their own.
    if (!BeginData(pet, mode)) return;
    CSprPack* pack = LoadPetPack(pet);
    if (!pack) {
        CLogText::LogMobile(plat::core::kInfo, "pet card: pet %d has no figure; the card keeps its pictures",
                            pet->petId);
        return;
    }
    const UserPet* owned = CPetManager::GetInstance()->GetUserPet(pet->petId);
    ShowFigure(pack, PetModel(pet), owned != nullptr, pet->grade);
    // One copy is left out of the number: a pet held 3 times shows 2, and one held once shows 0.
    // An unowned pet gets no call, so no negative count arises from a missing entry.
    if (owned) SetRealCount(owned->m_nCount - 1);
}

// The shared card code is told whether the synthesis sub tab is open; with no pet list alive that
// is false.
void CPanelPetCard::SetRealCount(int count) {
    CTabPetList* list = CTabPetList::GetInstance();
    ShowRealCount(count, list && list->GetSubTab() == CTabPetList::kSubSynthesis);
}

// The card does not keep the selection itself: its mode names the owner, and a click is dropped if
// that tab is not alive. Only the quick popup mode acts directly, testing first for a record, then
// for the summon item, and then for a trial pet that needs the player's consent.
void CPanelPetCard::OnCheck_Check1(CEvent*) {
    switch (m_nCardMode) {
    case kModeList:
    case kModeResult:
        if (CTabPetList* list = CTabPetList::GetInstance()) list->SetSelectCard(this);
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
        if (!m_pRecord) return;
        CPetManager* pets = CPetManager::GetInstance();
        if (!pets->CheckSummonItem()) return ShowPetToast("펫 소환서가 없습니다.");
        if (pets->GetKeep()) {
            // The answer comes later: the card is looked up again by its pet then, never held.
            const int petId = m_pRecord->petId;
            CWndAlert::OpenWindow(
                LocalText("체험 펫을 소환 중입니다.\n기존 펫을 해제하고 새로운 펫을 소환하시겠습니까 ? "), 2,
                [petId](CEvent* answer) { CPanelPetCard::SummonAnswered(answer, petId); });
            return;
        }
        // With no trial pet there is nothing to ask, and the null event passes SummonAnswered as
        // consent.
        OnSummonPet(nullptr);
        break;
    }
    default: break;
    }
}

// Static and given only the pet id, so it works even if the card that opened the alert is gone.
// Only the cancel button stops it; a null answer or another control id sends the summon and closes
// the quick popup.
void CPanelPetCard::SummonAnswered(CEvent* answer, int petId) {
    if (answer && answer->GetControlId() == CWndAlert::ALERT_CANCEL) return;
    CNetMsgServantPet::GetInstance()->SendPetSummon(petId);
    if (CWndPetQuickPopup* popup = CWndPetQuickPopup::GetInstance()) popup->Delete();
}

void CPanelPetCard::OnSummonPet(CEvent* event) {
    if (!m_pRecord) return;
    SummonAnswered(event, m_pRecord->petId);
}

// ---- the collection rows -----------------------------------------------------------------------------

// Rows are made for a list, which takes over the reference they are made with.
CPanelPetCollectionTopList* CPanelPetCollectionTopList::create() {
    return new (std::nothrow) CPanelPetCollectionTopList;
}

CPanelPetCollectionTopList::~CPanelPetCollectionTopList() {
    if (m_pInstance == this) m_pInstance = nullptr;
}

// A null collection is stored, but the update then returns at once, so the row keeps whatever
// title it showed before.
void CPanelPetCollectionTopList::SetPetCollection(PropPetCollection* collection) {
    m_pCollection = collection;
    UpdatePetCollection();
}

// Members are counted only if the player has an entry for this collection. With 5 members, 3 of
// them held, the row gets 3 of 5; without an entry it gets 0 of 5 and inactive, even if some of
// the pets are held.
void CPanelPetCollectionTopList::UpdatePetCollection() {
    if (!m_pCollection) return;
    CPetManager* pets = CPetManager::GetInstance();
    const UserPetCollection* state = pets->GetUserPetCollection(m_pCollection->collectionId);
    int owned = 0;
    if (state)
        for (int member : m_pCollection->pets)
            if (const UserPet* pet = pets->GetUserPet(member); pet && pet->m_nCount > 0) ++owned;
    // The active mark needs both an entry and its flag; the option text is built from the
    // collection's bonuses either way.
    ShowCollectionTitle(this, kTitle, kOptions, m_pCollection->name, owned,
                        static_cast<int>(m_pCollection->pets.size()), state && state->m_bActive,
                        OptionSumText(m_pCollection->bonuses));
}

CPanelPetCollectionDownList* CPanelPetCollectionDownList::create() {
    return new (std::nothrow) CPanelPetCollectionDownList;
}

CPanelPetCollectionDownList::~CPanelPetCollectionDownList() {
    if (m_pInstance == this) m_pInstance = nullptr;
}

// An index outside the collection gives null: with 3 pets, 0 to 2 are looked up and 3 is refused.
// The range is tested while i is still signed, because a negative value cast to size_t would
// become huge.
template <> PropPet* PetCards::Member(const PropPetCollection& collection, int i) {
    CPropPet* table = CPropPet::GetInstance();
    if (!table || i < 0 || i >= static_cast<int>(collection.pets.size())) return nullptr;
    return table->GetPetData(collection.pets[static_cast<size_t>(i)]);
}

// Leads to the same SetSelectPet call as a click on a card in collection mode.
template <> void PetCards::ChooseCollectionCard(CPanelPetCard* card) {
    if (CTabPetCollection* tab = CTabPetCollection::GetInstance()) tab->SetSelectPet(card);
}

// Must stay below the two specializations: C++ wants a specialization declared before the first
// use that would instantiate the general template.
template class TCollectionMembers<PetCards, 5>;

// ---- Installed by the floor list.
void InstallPetCard() {
    INSTALL_RTTI_CLASS(CPanelPetCard);
    INSTALL_RTTI_CLASS(CPanelPetCollectionTopList);
    INSTALL_RTTI_CLASS(CPanelPetCollectionDownList);
}
