/*
 * Loads the pet cards, compose rows and pet collections, and looks them up by id or by mover
 * index. Load reads two header words and then the three blocks, each with its own head, in that
 * fixed order. The mover index is the one value not loaded here: GetPetDataByIndex takes it from
 * the item table on demand and stores it in the card.
 */
#include "features/PropPet.h"

#include "core/Ar.h"
#include "data/ProjectTables.h"
#include "data/PropItem.h"

IMPLEMENT_PROP_INSTANCE(CPropPet)

namespace {
constexpr const char* kName = "proppet";

// The index can hold null entries; this copies the rest in their order, and the records themselves
// are not copied.
template <class R> std::vector<R*> NonNull(const std::vector<R*>& index) {
    std::vector<R*> list;
    for (R* record : index)
        if (record) list.push_back(record);
    return list;
}
} // namespace

void CPropPet::SetArrayInit() {
    m_pets.Clear();
    m_composes.Clear();
    m_collections.Clear();
}

void CPropPet::Load(CAr& ar) {
    SetArrayInit();
    m_nHeader1 = static_cast<unsigned>(ar.GetDWord());
    m_nHeader2 = static_cast<unsigned>(ar.GetDWord());
    // The first function reads a record's fields and the second names the id that gives its entry.
    // The smallest card takes 83 bytes: 11 of numbers, five 12-byte bonuses and twelve empty
    // names.
    ReadIdIndex(
        ar, m_pets, ReadHead(ar, 11 + 60 + 12, kName), kName,
        [](CAr& in, PropPet& pet) {
            pet.petId = in.GetWord();
            pet.grade = in.GetByte();
            pet.itemId = static_cast<unsigned>(in.GetDWord());
            pet.lootingRange = in.GetWord();
            pet.time = in.GetWord();
            pet.bonuses = ReadAttrModifList(in, 5);
            pet.name = ReadLangText(in);
        },
        [](const PropPet& pet) { return pet.petId; });
    ReadIdIndex(
        ar, m_composes, ReadHead(ar, 5, kName), kName,
        [](CAr& in, PropPetCompose& compose) {
            compose.key = in.GetWord();
            compose.value1 = in.GetByte();
            compose.value2 = in.GetWord();
        },
        [](const PropPetCompose& compose) { return compose.key; });
    ReadIdIndex(
        ar, m_collections, ReadHead(ar, 12 + 60 + 12, kName), kName,
        [](CAr& in, PropPetCollection& c) {
            c.collectionId = in.GetWord();
            CFieldList<int, 5> pets;
            for (int p = 0; p < 5; ++p) {
                const int pet = in.GetWord();
                // All five words are read, but 0 marks no pet: 7, 0, 9, 0, 0 gives the list 7, 9.
                if (pet > 0) pets.Add(pet);
            }
            c.pets = pets.Vector();
            c.bonuses = ReadAttrModifList(in, 5);
            c.name = ReadLangText(in);
        },
        [](const PropPetCollection& c) { return c.collectionId; });
}

std::vector<PropPet*> CPropPet::GetPetList() const {
    return NonNull(m_pets.Index());
}

std::vector<PropPetCollection*> CPropPet::GetPetCollectionList() const {
    return NonNull(m_collections.Index());
}

PropPet* CPropPet::GetPetData(int petId) const {
    return FindFirst(m_pets.Index(), [petId](const PropPet& pet) { return pet.petId == petId; });
}

PropPetCollection* CPropPet::GetPetCollectionData(int collectionId) const {
    return FindFirst(m_collections.Index(),
                     [collectionId](const PropPetCollection& c) { return c.collectionId == collectionId; });
}

PropPet* CPropPet::GetPetDataByIndex(int moverIndex) {
    CPropItem* items = CPropItem::GetInstance();
    for (PropPet* pet : m_pets.Index()) {
        if (!pet) continue;
        // A mover index of 0 means not yet looked up, so a card whose item yields 0 is asked again
        // on the next search.
        if (pet->moverIndex == 0 && items) {
            if (PropItem* item = items->GetPropItem(static_cast<int>(pet->itemId))) {
                pet->moverIndex = item->GetSummonObjectIndex();
                if (pet->moverIndex == moverIndex) return pet;
            }
            // Reached when the item is unknown or its mover is another one; the loop goes on to
            // the next card.
            continue;
        }
        // Cards resolved by an earlier search are compared here without touching the item table.
        if (pet->moverIndex == moverIndex) return pet;
    }
    return nullptr;
}

// ---- Installed by the floor list.
void InstallPropPet() {
    AddProjectTable<CPropPet>("configure/proppet.dat");
}
