/*
 * Loads auction registration prices and category texts from three consecutive lists, then answers
 * lookups by id sequence. Category rows and item rows end up in one vector, category rows first,
 * and the searches return the first match in that order. Each entry carries a compact path for
 * prefix matching and a four-place key for exact matching.
 */
#include "data/features/PropAuction.h"

#include "core/Ar.h"
#include "data/ProjectTables.h"

IMPLEMENT_PROP_INSTANCE(CPropAuction)
REGISTER_PROJECT_TABLE("configure/propauction.dat", CPropAuction)

namespace {
constexpr const char* kName = "propauction";
std::string NodeKey(int nodeId, int depth) {
    // The separator keeps pairs apart: node 1, depth 21 and node 12, depth 1 would otherwise both
    // give "121".
    return std::to_string(nodeId) + "_" + std::to_string(depth);
}
} // namespace

void CPropAuction::Load(CAr& ar) {
    Clear();
    TableHead head = ReadHead(ar, 9 + 12, kName);
    for (unsigned i = 0; i < head.count; ++i) {
        ar.GetByte();
        const int nodeId = ar.GetInt();
        const int depth = ar.GetInt();
        m_mapText[NodeKey(nodeId, depth)] = ReadLangText(ar);
    }
    head = ReadHead(ar, 14, kName);
    m_vecData.reserve(head.count); // the counts are bounded by the bytes left
    // A category row takes 1+4+4+1+4 = 14 bytes. The path leaves out unset ids while the key keeps
    // their places: ids 5, 0, 2 give path {5, 2} and key {5, 0, 2, 0}.
    for (unsigned i = 0; i < head.count; ++i) {
        PropAuctionData entry;
        entry.kind = ar.GetByte();
        const int id1 = ar.GetInt();
        const int id2 = ar.GetInt();
        const int id3 = ar.GetByte();
        entry.gold = static_cast<int>(ar.GetDWord());
        CFieldList<int, 3> path;
        if (id1 != 0) path.Add(id1);
        if (id2 > 0) path.Add(id2);
        if (id3 > 0) path.Add(id3);
        entry.path = path.Vector();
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
        // Skipped only after all three fields are read, so the next row starts at the right byte.
        if (item <= 0) continue;
        entry.path = {0, item};
        entry.key = {0, 0, 0, item};
        m_vecData.push_back(std::move(entry));
    }
}

std::string CPropAuction::GetText(int nodeId, int depth) const {
    const std::string* text = MapFind(m_mapText, NodeKey(nodeId, depth));
    return text ? *text : std::string();
}

std::vector<int> CPropAuction::GetAllKey(const std::deque<int>& ids) const {
    // The entry's path must be a prefix of ids: {0, 500, 7} matches the path {0, 500} and returns
    // the key {0, 0, 0, 500}.
    const PropAuctionData* entry = FindFirst(m_vecData, [&ids](const PropAuctionData& e) {
        if (e.path.size() > ids.size()) return false;
        for (size_t i = 0; i < e.path.size(); ++i)
            if (e.path[i] != ids[i]) return false;
        return true;
    });
    return entry ? entry->key : std::vector<int>();
}

int CPropAuction::GetRegGold(const std::deque<int>& ids) const {
    const PropAuctionData* entry = FindFirst(m_vecData, [&ids](const PropAuctionData& e) {
        // At least four ids are needed, zeros are compared too, and ids past the key are ignored.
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
        for (size_t i = 0; i < e.key.size() && i < ids.size(); ++i)
            if (e.key[i] >= 1 && ids[i] >= 1 && e.key[i] == ids[i]) ++agree;
        // Key {5, 3, 2, 0} accepts {5, 3, 9} with two agreeing places. Item rows have one positive
        // place, so they never qualify.
        return agree >= 2;
    });
    return entry ? entry->gold : 0;
}

bool CPropAuction::IsPayItem(int itemIndex) const {
    return FindFirst(m_vecData, [itemIndex](const PropAuctionData& e) {
               return e.key.size() == 4 && e.key[0] == 0 && e.key[3] == itemIndex;
           }) != nullptr;
}
