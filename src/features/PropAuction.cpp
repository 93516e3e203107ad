/*
 * Loads the auction's category names and two kinds of fee entries, category and item, into one
 * entry list, and answers lookups on them. Names are sorted for binary search. Entries keep file
 * order, categories before items, and are scanned from the front, so the first match decides. An
 * entry has two forms of its ids: a path without the absent ones, and a key of four fixed
 * positions.
 */
#include "features/PropAuction.h"

#include <algorithm>

#include "core/Ar.h"
#include "data/ProjectTables.h"

IMPLEMENT_PROP_INSTANCE(CPropAuction)

namespace {
constexpr const char* kName = "propauction";
template <class Name> std::pair<int, int> NodeKey(const Name& name) {
    return {name.nodeId, name.depth};
}
} // namespace

void CPropAuction::Load(CAr& ar) {
    Clear();
    TableHead head = ReadHead(ar, 9 + 12, kName);
    m_vecText.reserve(head.count);
    for (unsigned i = 0; i < head.count; ++i) {
        ar.GetByte();
        NodeText name;
        name.nodeId = ar.GetInt();
        name.depth = ar.GetInt();
        name.text = ReadLangText(ar);
        m_vecText.push_back(std::move(name));
    }
    // Sorted with the file order kept among the names of a pair, of which the last one stays.
    std::stable_sort(m_vecText.begin(), m_vecText.end(),
                     [](const NodeText& a, const NodeText& b) { return NodeKey(a) < NodeKey(b); });
    // Closes the gaps in place: kept is where the next surviving name goes. With keys A, A, B the
    // first A is skipped, the second moves to 0 and B to 1, and the resize cuts the list to 2.
    size_t kept = 0;
    for (size_t i = 0; i < m_vecText.size(); ++i) {
        if (i + 1 < m_vecText.size() && NodeKey(m_vecText[i]) == NodeKey(m_vecText[i + 1]))
            continue; // a later one follows
        // The test avoids moving a string onto itself while nothing has been skipped yet.
        if (kept != i) m_vecText[kept] = std::move(m_vecText[i]);
        ++kept;
    }
    m_vecText.resize(kept);
    head = ReadHead(ar, 14, kName);
    m_vecData.reserve(head.count); // the counts are bounded by the bytes left
    for (unsigned i = 0; i < head.count; ++i) {
        PropAuctionData entry;
        entry.kind = ar.GetByte();
        const int id1 = ar.GetInt();
        const int id2 = ar.GetInt();
        const int id3 = ar.GetByte();
        entry.gold = static_cast<int>(ar.GetDWord());
        // Absent ids are left out of the path but stay as zeros in the key: ids 3, 7, 0 give path
        // (3, 7) and key (3, 7, 0, 0).
        if (id1 != 0) entry.pathIds[entry.pathLength++] = id1;
        if (id2 > 0) entry.pathIds[entry.pathLength++] = id2;
        if (id3 > 0) entry.pathIds[entry.pathLength++] = id3;
        entry.key = {id1, id2, id3, 0};
        m_vecData.push_back(std::move(entry));
    }
    head = ReadHead(ar, 10, kName);
    m_vecData.reserve(m_vecData.size() + head.count);
    for (unsigned i = 0; i < head.count; ++i) {
        PropAuctionData entry;
        entry.kind = ar.GetWord();
        const int item = static_cast<int>(ar.GetDWord());
        entry.gold = static_cast<int>(ar.GetDWord());
        // The test follows the reads, so a dropped row is still consumed in full. An index above
        // the int range turns negative in the cast and is dropped too.
        if (item <= 0) continue;
        // The leading 0 is part of an item's path, so GetAllKey finds the item by ids that begin
        // with 0 and the item index.
        entry.pathIds = {0, item, 0};
        entry.pathLength = 2;
        entry.key = {0, 0, 0, item};
        m_vecData.push_back(std::move(entry));
    }
}

std::string CPropAuction::GetText(int nodeId, int depth) const {
    const std::pair<int, int> key(nodeId, depth);
    // Relies on the order Load sorted the names into, by node id and then depth.
    const auto found =
        std::lower_bound(m_vecText.begin(), m_vecText.end(), key,
                         [](const NodeText& name, const std::pair<int, int>& k) { return NodeKey(name) < k; });
    return found != m_vecText.end() && NodeKey(*found) == key ? found->text : std::string();
}

std::vector<int> CPropAuction::GetAllKey(const std::deque<int>& ids) const {
    const PropAuctionData* entry = FindFirst(m_vecData, [&ids](const PropAuctionData& e) {
        const std::span<const int> path = e.Path();
        // Ids beyond the path are ignored: path (3, 7) matches ids 3, 7, 9. A shorter path that
        // stands earlier wins over a longer one that fits better.
        if (path.size() > ids.size()) return false;
        for (size_t i = 0; i < path.size(); ++i)
            if (path[i] != ids[i]) return false;
        return true;
    });
    return entry ? std::vector<int>(entry->key.begin(), entry->key.end()) : std::vector<int>();
}

int CPropAuction::GetRegGold(const std::deque<int>& ids) const {
    const PropAuctionData* entry = FindFirst(m_vecData, [&ids](const PropAuctionData& e) {
        // At least four ids are needed, in the key's layout with its zeros; those past the fourth
        // are not looked at.
        if (ids.size() < e.key.size()) return false;
        for (size_t i = 0; i < e.key.size(); ++i)
            if (e.key[i] != ids[i]) return false;
        return true;
    });
    return entry ? entry->gold : 0;
}

int CPropAuction::GetRegNoPayItemGold(const std::deque<int>& ids) const {
    const PropAuctionData* entry = FindFirst(m_vecData, [&ids](const PropAuctionData& e) {
        int agree = 0;
        // Zeros do not count as agreement: ids 3, 7, 5 against key (3, 7, 0, 0) agree twice and
        // match. An item entry has one non-zero position, so it cannot reach two.
        for (size_t i = 0; i < e.key.size() && i < ids.size(); ++i)
            if (e.key[i] >= 1 && ids[i] >= 1 && e.key[i] == ids[i]) ++agree;
        return agree >= 2;
    });
    return entry ? entry->gold : 0;
}

bool CPropAuction::IsPayItem(int itemIndex) const {
    return FindFirst(m_vecData, [itemIndex](const PropAuctionData& e) {
               // Category entries hold 0 in the last position, so a positive index can match item
               // entries alone.
               return e.key.size() == 4 && e.key[0] == 0 && e.key[3] == itemIndex;
           }) != nullptr;
}

// ---- Installed by the floor list.
void InstallPropAuction() {
    AddProjectTable<CPropAuction>("configure/propauction.dat");
}
