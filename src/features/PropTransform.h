#pragma once
#include <string>
#include <vector>

#include "data/PropBase.h"
#include "data/TableRows.h"

// One transform card.
struct PropTransform {
    int transformId = 0;
    unsigned itemId = 0;
    int race = 0;
    int classes[3] = {};
    int classWords[3] = {};
    int word = 0;
    unsigned modelIndex = 0;
    int grade = 0;
    unsigned skeletonId = 0; // above 0: "spine/tran/%d_tran"
    unsigned skinNumber = 0;
    unsigned sortOrder = 0;
    ItemAttrModif bonuses[7];
    std::string name;
    bool operator==(const PropTransform&) const = default;
};

struct PropTransformCompose {
    int key = 0;
    int values[4] = {};
    bool operator==(const PropTransformCompose&) const = default;
};

struct PropTransformCollection {
    int collectionId = 0;
    int race = 0;
    int members[4] = {};
    ItemAttrModif bonuses[2];
    std::string name;
    bool operator==(const PropTransformCollection&) const = default;
};

// configure/proptransform.dat: u32 redraw count | u32 grade-5 coin | u32 grade-6 coin |
//   u32 size S1 | u32 count | {u16 id | u8 grade | u32 model | u8 race | 3 x (u8 class, u16 word) |
//     u32 item | u16 | u32 skeleton | u32 skin | u32 sort order | 7 x (i32, i32, f32) | name (12 strings)}, entry [id]
//   u32 size S2 | u32 count | {u16 key | u16 | u8 | u8 | u16}, entry [key]
//   u32 size S3 | u32 count | {u16 id | u8 race | 4 x u16 members | 2 x (i32, i32, f32) | name}, entry [id]
class CPropTransform : public CPropBase {
    DECLARE_PROP_INSTANCE(CPropTransform)
public:
    using CPropBase::Load;
    void Load(CAr& ar) override;
    void Clear() override;
    int GetRecordCount() const override { return static_cast<int>(m_cards.GetRecordCount()); }

    // Ids 1 to S1 - 1; null for 0, outside, or an id no card carries.
    PropTransform* GetAt(int id) const { return id >= 1 ? m_cards.At(id) : nullptr; }
    std::vector<PropTransform*> GetArrayTransform() const { return m_cards.Index(); }
    // The collections of the active player's race, in id order.
    std::vector<PropTransformCollection*> GetArrayCollection() const;
    // 0 all, 1 active, 2 not active (active(collection id) tells the player's state); others nothing.
    template <class Active>
    std::vector<PropTransformCollection*> GetCollectionFilterList(int filter, Active active) const;
    PropTransform* GetPropTransformItemId(unsigned itemId) const;
    PropTransformCollection* GetCollectionAt(int collectionId) const;
    PropTransformCompose* GetComposeAt(int key) const { return m_composes.At(key); }
    int GetRedrawingNum() const { return m_nRedraw; }
    int GetGrade5CoinId() const { return m_nGrade5Coin; }
    int GetGrade6CoinId() const { return m_nGrade6Coin; }

private:
    CPropTransform() = default;

    int m_nRedraw = 0, m_nGrade5Coin = 0, m_nGrade6Coin = 0;
    CRecordBlock<PropTransform> m_cards;
    CRecordBlock<PropTransformCompose> m_composes;
    CRecordBlock<PropTransformCollection> m_collections;
};
DECLARE_PROP_GLOBAL(CPropTransform)

template <class Active>
std::vector<PropTransformCollection*> CPropTransform::GetCollectionFilterList(int filter, Active active) const {
    std::vector<PropTransformCollection*> list;
    if (filter < 0 || filter > 2) return list;
    for (PropTransformCollection* collection : GetArrayCollection()) {
        const bool on = active(collection->collectionId);
        if (filter == 0 || (filter == 1 && on) || (filter == 2 && !on)) list.push_back(collection);
    }
    return list;
}
