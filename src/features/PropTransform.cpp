/*
 * Loads transform cards, compose rows and collections, three sections that each bring their own
 * head and are indexed by their own key. Load takes them in file order after three leading
 * settings. Collections are offered by the active player's race, and the filter by active state
 * starts from that same list, so it never shows another race's collections. The pointers handed
 * out refer to records this table holds, so Clear or a new Load ends their use.
 */
#include "features/PropTransform.h"

#include "core/Ar.h"
#include "data/ActivePlayer.h"
#include "data/ProjectTables.h"

IMPLEMENT_PROP_INSTANCE(CPropTransform)

namespace {
constexpr const char* kName = "proptransform";
} // namespace

void CPropTransform::Clear() {
    m_nRedraw = m_nGrade5Coin = m_nGrade6Coin = 0;
    m_cards.Clear();
    m_composes.Clear();
    m_collections.Clear();
}

void CPropTransform::Load(CAr& ar) {
    Clear();
    m_nRedraw = static_cast<int>(ar.GetDWord());
    m_nGrade5Coin = static_cast<int>(ar.GetDWord());
    m_nGrade6Coin = static_cast<int>(ar.GetDWord());
    // The head is read while the arguments are evaluated, so the stream stands at the first row
    // when ReadIdIndex starts. The sum is the smallest card, 131 bytes, with 9 for three class and
    // word pairs, 84 for seven bonuses and 12 for the name.
    ReadIdIndex(
        ar, m_cards, ReadHead(ar, 2 + 1 + 4 + 1 + 9 + 4 + 2 + 12 + 84 + 12, kName), kName,
        [](CAr& in, PropTransform& t) {
            t.transformId = in.GetWord();
            t.grade = in.GetByte();
            t.modelIndex = static_cast<unsigned>(in.GetDWord());
            t.race = in.GetByte();
            for (int c = 0; c < 3; ++c) {
                t.classes[c] = in.GetByte();
                t.classWords[c] = in.GetWord();
            }
            t.itemId = static_cast<unsigned>(in.GetDWord());
            t.word = in.GetWord();
            t.skeletonId = static_cast<unsigned>(in.GetDWord());
            t.skinNumber = static_cast<unsigned>(in.GetDWord());
            t.sortOrder = static_cast<unsigned>(in.GetDWord());
            // Each bonus keeps its file position in the fixed array.
            for (ItemAttrModif& bonus : t.bonuses) bonus = ReadAttrModif(in);
            t.name = ReadLangText(in);
        },
        [](const PropTransform& t) { return t.transformId; });
    ReadIdIndex(
        ar, m_composes, ReadHead(ar, 8, kName), kName,
        [](CAr& in, PropTransformCompose& c) {
            c.key = in.GetWord();
            c.values[0] = in.GetWord();
            c.values[1] = in.GetByte();
            c.values[2] = in.GetByte();
            c.values[3] = in.GetWord();
        },
        [](const PropTransformCompose& c) { return c.key; });
    ReadIdIndex(
        ar, m_collections, ReadHead(ar, 11 + 24 + 12, kName), kName,
        [](CAr& in, PropTransformCollection& c) {
            c.collectionId = in.GetWord();
            c.race = in.GetByte();
            for (int& member : c.members) member = in.GetWord();
            for (ItemAttrModif& bonus : c.bonuses) bonus = ReadAttrModif(in);
            c.name = ReadLangText(in);
        },
        [](const PropTransformCollection& c) { return c.collectionId; });
}

std::vector<PropTransformCollection*> CPropTransform::GetArrayCollection() const {
    const IActivePlayer* player = GetActivePlayer();
    // Without an active player the list is that of race 0.
    const int race = player ? player->GetRace() : 0;
    std::vector<PropTransformCollection*> list;
    // The index is ordered by id and holds null where no collection has the id, hence the test
    // before the race is read.
    for (PropTransformCollection* c : m_collections.Index())
        if (c && c->race == race) list.push_back(c);
    return list;
}

PropTransform* CPropTransform::GetPropTransformItemId(unsigned itemId) const {
    // The card index is keyed by transform id, so an item id needs a search; if cards share an
    // item, the lowest id wins.
    return FindFirst(m_cards.Index(), [itemId](const PropTransform& t) { return t.itemId == itemId; });
}

PropTransformCollection* CPropTransform::GetCollectionAt(int collectionId) const {
    return FindFirst(m_collections.Index(),
                     [collectionId](const PropTransformCollection& c) { return c.collectionId == collectionId; });
}

// ---- Installed by the floor list.
void InstallPropTransform() {
    AddProjectTable<CPropTransform>("configure/proptransform.dat");
}
