#pragma once
#include <string>
#include <vector>

#include "data/PropBase.h"
#include "data/TableRows.h"

// One pet card.
struct PropPet {
    int petId = 0;
    int grade = 0;
    unsigned itemId = 0;
    int lootingRange = 0;
    int time = 0;                       // seconds
    int moverIndex = 0;                 // not in the file: filled from the item table by GetPetDataByIndex
    std::vector<ItemAttrModif> bonuses; // the entries whose attribute id is above 0
    std::string name;
    bool operator==(const PropPet&) const = default;
};

struct PropPetCompose {
    int key = 0;
    int value1 = 0;
    int value2 = 0;
    bool operator==(const PropPetCompose&) const = default;
};

struct PropPetCollection {
    int collectionId = 0;
    std::vector<int> pets; // the ids above 0
    std::vector<ItemAttrModif> bonuses;
    std::string name;
    bool operator==(const PropPetCollection&) const = default;
};

// configure/proppet.dat: 2 x u32 header |
//   u32 size S1 | u32 count | {u16 id | u8 grade | u32 item | u16 range | u16 time |
//                              5 x (i32 attribute, i32 kind, f32 value) | name (12 strings)}, entry [id]
//   u32 size S2 | u32 count | {u16 key | u8 | u16}, entry [key]
//   u32 size S3 | u32 count | {u16 id | 5 x u16 pets | 5 x (i32, i32, f32) | name (12 strings)}, entry [id]
class CPropPet : public CPropBase {
    DECLARE_PROP_INSTANCE(CPropPet)
public:
    using CPropBase::Load;
    void Load(CAr& ar) override;
    void Clear() override { SetArrayInit(); }
    int GetRecordCount() const override { return static_cast<int>(m_pets.GetRecordCount()); }

    std::vector<PropPet*> GetPetList() const;
    std::vector<PropPetCollection*> GetPetCollectionList() const;
    // 0 all, 1 the completed collections, 2 the others; any other filter nothing. The player's state
    // comes from `completed(collection id)`: null without state, else the completed flag.
    template <class Completed>
    std::vector<PropPetCollection*> GetPetCollectionFilterList(int filter, Completed completed) const;
    PropPet* GetPetData(int petId) const;
    PropPetCollection* GetPetCollectionData(int collectionId) const;
    PropPetCompose* GetPetCompose(int key) const { return m_composes.At(key); }
    // The card whose mover is the index; cards without a mover take it from their item on the way.
    PropPet* GetPetDataByIndex(int moverIndex);
    void SetArrayInit();
    unsigned GetHeader(int n) const { return n == 0 ? m_nHeader1 : m_nHeader2; }

private:
    CPropPet() = default;

    unsigned m_nHeader1 = 0, m_nHeader2 = 0;
    CRecordBlock<PropPet> m_pets;
    CRecordBlock<PropPetCompose> m_composes;
    CRecordBlock<PropPetCollection> m_collections;
};
DECLARE_PROP_GLOBAL(CPropPet)

template <class Completed>
std::vector<PropPetCollection*> CPropPet::GetPetCollectionFilterList(int filter, Completed completed) const {
    std::vector<PropPetCollection*> list;
    if (filter < 0 || filter > 2) return list;
    for (PropPetCollection* collection : GetPetCollectionList()) {
        const bool done = completed(collection->collectionId);
        if (filter == 0 || (filter == 1 && done) || (filter == 2 && !done)) list.push_back(collection);
    }
    return list;
}
