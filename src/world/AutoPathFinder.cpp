/*
 * Holds a graph of path nodes, reads and writes it as a node file, and finds the shortest chain
 * between two positions. Nodes own one another through their links: deleting one frees what it can
 * reach, so the finder keeps just the root as owner, while its table and end list are plain
 * pointers. ReadGraph fills the table by index, FindNodeNearAt turns a position into a node of
 * that table, and GeneratePathNode searches from there. Searching and writing leave marks in the
 * nodes (m_bVisited, m_nSearchDistance, m_nIndex), so two such passes must not run on one graph at
 * the same time. Links are expected to run both ways, and their order decides between chains of
 * equal length.
 */
#include "world/AutoPathFinder.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <queue>
#include <unordered_set>
#include <utility>

#include "core/Ar.h"
#include "core/FileIO.h"
#include "core/LogText.h"
#include "core/StringUtil.h"
#include "resource/ResFile.h"

namespace {

// A node record takes at least 10 bytes and a link entry at least 3: more nodes than the bytes could
// hold is a malformed graph; the bound also keeps a hostile file from allocating without end.
constexpr size_t kMaxGraphNodes = 1 << 20;

// Removes one entry at most and keeps the order of the rest; a node that is not in the list
// changes nothing.
void EraseFirst(std::vector<CAutoPathNode*>& links, const CAutoPathNode* node) {
    const auto it = std::find(links.begin(), links.end(), node);
    if (it != links.end()) links.erase(it);
}

// Every node reachable from `from` (itself included), depth-first, not through `stop`.
std::vector<CAutoPathNode*> Reachable(CAutoPathNode* from, const CAutoPathNode* stop) {
    std::vector<CAutoPathNode*> out;
    // Nodes are marked when pushed, not when popped, so a node reached by several links enters the
    // stack once and cycles end.
    std::unordered_set<CAutoPathNode*> seen{from};
    std::vector<CAutoPathNode*> stack{from};
    while (!stack.empty()) {
        CAutoPathNode* node = stack.back();
        stack.pop_back();
        out.push_back(node);
        for (CAutoPathNode* link : node->m_links) {
            if (link == stop || !seen.insert(link).second) continue;
            stack.push_back(link);
        }
    }
    return out;
}

// Takes a single node out of the graph and deletes it alone.
void DeleteAlone(CAutoPathNode* node) {
    for (CAutoPathNode* link : node->m_links) EraseFirst(link->m_links, node);
    // Must be empty before the delete: the destructor calls Free, which would otherwise delete
    // everything reachable through these links.
    node->m_links.clear();
    delete node;
}

} // namespace

// ---- CAutoPathNode ----------------------------------------------------------------------------------

CAutoPathNode::CAutoPathNode(CAutoPathNode* parent) {
    // Sets only the child's side of the link; the caller adds the child to the parent's list.
    if (parent) m_links.push_back(parent);
}

// Deletes the whole reachable graph, not just this node. To remove a single node, empty its links
// first, as DeleteLink does.
CAutoPathNode::~CAutoPathNode() {
    Free(nullptr);
    // Free has already taken the deleted neighbours out of m_links. What remains are nodes it
    // spared because m_bVisited was set, and they must not keep a pointer to this one.
    for (CAutoPathNode* link : m_links) EraseFirst(link->m_links, this);
}

// Returns null once the node has kMaxLinks links. The new node belongs to the graph and is freed
// with it; the finder's table is not touched, so FindNodeNearAt does not learn of it here.
CAutoPathNode* CAutoPathNode::AddNode(float x, float z) {
    if (static_cast<int>(m_links.size()) >= kMaxLinks) return nullptr;
    CAutoPathNode* node = new CAutoPathNode(this);
    node->SetPosition(x, z);
    m_links.push_back(node);
    return node;
}

// False for null, for the node itself and for a link this side already has. The back link is added
// only where it is missing, so neither list gets a duplicate.
bool CAutoPathNode::LinkNode(CAutoPathNode* node) {
    if (!node || node == this || SameNodeInTarget(node)) return false;
    m_links.push_back(node);
    if (!node->SameNodeInTarget(this)) node->m_links.push_back(this);
    return true;
}

// True means the arguments were valid, not that a link existed. Ownership follows reachability: a
// part cut off from the root is out of reach of the finder's Clear.
bool CAutoPathNode::UnlinkNode(CAutoPathNode* node) {
    if (!node || node == this) return false;
    RemoveNodeInTarget(node);
    node->RemoveNodeInTarget(this);
    return true;
}

bool CAutoPathNode::SameNodeInTarget(const CAutoPathNode* node) const {
    return std::find(m_links.begin(), m_links.end(), node) != m_links.end();
}

// Removes every occurrence, unlike EraseFirst, and keeps the order of the others.
void CAutoPathNode::RemoveNodeInTarget(const CAutoPathNode* node) {
    m_links.erase(std::remove(m_links.begin(), m_links.end(), node), m_links.end());
}

// Takes this node out but keeps its neighbours connected by linking them pairwise: neighbours A, B
// and C end up with A-B, A-C and B-C. The double loop meets each pair in both orders, so one push
// per turn makes the links two-way. The node itself is not deleted, and with no links left a later
// delete frees it alone.
void CAutoPathNode::DeleteLink() {
    for (CAutoPathNode* a : m_links)
        for (CAutoPathNode* b : m_links)
            if (a != b && !a->SameNodeInTarget(b)) a->m_links.push_back(b);
    for (CAutoPathNode* link : m_links) link->RemoveNodeInTarget(this);
    m_links.clear();
}

// Returns the first node met in a 16 by 16 window, which need not be the nearest one. Coordinates
// are cut to whole numbers and the upper edge is excluded: x = 100 accepts nodes from 92 to 107.
CAutoPathNode* CAutoPathNode::PickingNode(float x, float z) {
    const int left = static_cast<int>(x) - 8, top = static_cast<int>(z) - 8;
    const int right = static_cast<int>(x) + 8, bottom = static_cast<int>(z) + 8;
    // Depth-first in link order, each node once.
    std::unordered_set<CAutoPathNode*> seen{this};
    std::vector<std::pair<CAutoPathNode*, size_t>> stack{{this, 0}};
    auto inside = [&](const CAutoPathNode* n) {
        const int nx = static_cast<int>(n->m_vPos.x), nz = static_cast<int>(n->m_vPos.z);
        return left <= nx && nx < right && top <= nz && nz < bottom;
    };
    if (inside(this)) return this;
    while (!stack.empty()) {
        auto& [node, next] = stack.back();
        if (next == node->m_links.size()) {
            stack.pop_back();
            continue;
        }
        // The link index is advanced before the push below, because push_back may move the stack's
        // storage and leave node and next dangling.
        CAutoPathNode* link = node->m_links[next++];
        if (!seen.insert(link).second) continue;
        if (inside(link)) return link;
        stack.push_back({link, 0});
    }
    return nullptr;
}

bool CAutoPathNode::IsFindLinkedNode(const CAutoPathNode* node) {
    if (!node) return false;
    const std::vector<CAutoPathNode*> all = Reachable(this, nullptr);
    return std::find(all.begin(), all.end(), node) != all.end();
}

// Deletes what can be reached without passing through keep, except this node, keep itself and
// nodes with m_bVisited set. The walk still goes on through such marked nodes, so what lies behind
// them is deleted too.
void CAutoPathNode::Free(CAutoPathNode* keep) {
    if (m_links.empty()) return;
    std::vector<CAutoPathNode*> doomed;
    for (CAutoPathNode* node : Reachable(this, keep))
        if (node != this && node != keep && !node->m_bVisited) doomed.push_back(node);
    // The full set is known before anything is deleted, so only survivors have their lists edited
    // and no freed node is read.
    const std::unordered_set<CAutoPathNode*> gone(doomed.begin(), doomed.end());
    for (CAutoPathNode* node : doomed)
        for (CAutoPathNode* link : node->m_links)
            if (!gone.count(link)) EraseFirst(link->m_links, node);
    for (CAutoPathNode* node : doomed) {
        // With its links cleared, the destructor finds nothing to free or detach; otherwise it
        // would follow pointers to nodes this loop has already deleted.
        node->m_links.clear();
        delete node;
    }
}

// Cut to a whole number: (0,0) to (3,4) is 5, (0,0) to (1,1) is 1, and nodes less than 1 apart
// have length 0.
int CAutoPathNode::LinkLength(const CAutoPathNode* a, const CAutoPathNode* b) {
    const double dx = static_cast<double>(a->m_vPos.x) - b->m_vPos.x;
    const double dz = static_cast<double>(a->m_vPos.z) - b->m_vPos.z;
    return static_cast<int>(std::sqrt(dx * dx + dz * dz));
}

int CAutoPathNode::GetPathNodeDistance(const std::vector<CAutoPathNode*>& path) {
    int total = 0;
    for (size_t i = 1; i < path.size(); ++i) {
        const double dx = static_cast<double>(path[i - 1]->m_vPos.x) - path[i]->m_vPos.x;
        const double dz = static_cast<double>(path[i - 1]->m_vPos.z) - path[i]->m_vPos.z;
        // The total is whole before each addition, so cutting here equals adding up LinkLength
        // values: two diagonal steps of 1.41 give 1, then 2. The result is therefore the length
        // that GeneratePathNode minimises.
        total = static_cast<int>(total + std::sqrt(dx * dx + dz * dz));
    }
    return total;
}

// Trying every simple chain is exponential. The length of a chain is the sum of its truncated link
// lengths, so a shortest-path search over those lengths gives the same minimum: distances to the goal
// first (Dijkstra), then a depth-first walk from the start in link order over the links that keep to a
// shortest chain. Every chain of the smallest length uses only such links, and the walk meets them in
// the order the exhaustive search would, so the first it completes is the one that search keeps.
void CAutoPathNode::GeneratePathNode(std::vector<CAutoPathNode*>& best, CAutoPathNode* goal) {
    // An empty result means that there is no goal or no way to it. If this node is the goal, the
    // result holds that one node.
    best.clear();
    if (!goal) return;
    const std::vector<CAutoPathNode*> component = Reachable(goal, nullptr);
    // Distances left by an earlier search would look like short ways, so the whole component is
    // reset first.
    for (CAutoPathNode* node : component) node->m_nSearchDistance = INT_MAX;
    if (std::find(component.begin(), component.end(), this) == component.end()) return;

    using Entry = std::pair<int, CAutoPathNode*>;
    auto later = [](const Entry& a, const Entry& b) { return a.first > b.first; };
    std::priority_queue<Entry, std::vector<Entry>, decltype(later)> open(later);
    goal->m_nSearchDistance = 0;
    open.push({0, goal});
    while (!open.empty()) {
        const auto [distance, node] = open.top();
        open.pop();
        // A node is pushed again whenever its distance shrinks, and the older entries stay in the
        // queue. An entry whose distance no longer matches the node's is outdated and skipped.
        if (distance != node->m_nSearchDistance) continue;
        for (CAutoPathNode* link : node->m_links) {
            const int through = distance + LinkLength(node, link);
            if (through < link->m_nSearchDistance) {
                link->m_nSearchDistance = through;
                open.push({through, link});
            }
        }
    }

    std::vector<std::pair<CAutoPathNode*, size_t>> stack{{this, 0}};
    m_bVisited = true;
    while (!stack.empty()) {
        auto& [node, next] = stack.back();
        if (node == goal) break;
        if (next == node->m_links.size()) {
            node->m_bVisited = false;
            stack.pop_back();
            continue;
        }
        CAutoPathNode* link = node->m_links[next++];
        // m_bVisited marks the nodes on the current chain. It is needed because links of length 0
        // fit the distance test in both directions, and the walk could bounce between two such
        // nodes forever.
        if (link->m_bVisited || link->m_nSearchDistance == INT_MAX) continue;
        // Keeps only links that lie on a shortest chain. From a node 30 away from the goal, a link
        // of length 12 is followed to a node at 18 but not to one at 20. The sum is taken in 64
        // bits so that it cannot overflow.
        if (static_cast<long long>(LinkLength(node, link)) + link->m_nSearchDistance != node->m_nSearchDistance)
            continue;
        link->m_bVisited = true;
        stack.push_back({link, 0});
    }
    // From bottom to top the stack is the chain from start to goal. The marks must be cleared
    // here, since Free spares marked nodes and the next search would pass them by.
    for (const auto& frame : stack) {
        frame.first->m_bVisited = false;
        best.push_back(frame.first);
    }
}

// ---- CAutoPathFinder --------------------------------------------------------------------------------

CAutoPathFinder::~CAutoPathFinder() {
    Clear();
}

// The nodes stay where they are and only change owner. The other root must become null, or both
// finders would delete the same graph.
CAutoPathFinder::CAutoPathFinder(CAutoPathFinder&& other) noexcept
    : m_nodeTable(std::move(other.m_nodeTable)), m_endNodes(std::move(other.m_endNodes)), m_pRoot(other.m_pRoot) {
    other.m_pRoot = nullptr;
    other.m_nodeTable.clear();
    other.m_endNodes.clear();
}

CAutoPathFinder& CAutoPathFinder::operator=(CAutoPathFinder&& other) noexcept {
    // Without this test a self-assignment would free the graph in Clear and then take it over.
    if (this != &other) {
        Clear();
        m_nodeTable = std::move(other.m_nodeTable);
        m_endNodes = std::move(other.m_endNodes);
        m_pRoot = other.m_pRoot;
        other.m_pRoot = nullptr;
        other.m_nodeTable.clear();
        other.m_endNodes.clear();
    }
    return *this;
}

// Deleting the root frees every node reachable from it. The table and the end list own nothing and
// are emptied because their pointers now dangle.
void CAutoPathFinder::Clear() {
    delete m_pRoot;
    m_pRoot = nullptr;
    m_nodeTable.clear();
    m_endNodes.clear();
}

// Drops the present graph, so node pointers taken from it become invalid. The returned node stays
// the finder's property.
CAutoPathNode* CAutoPathFinder::CreateRoot(float x, float z) {
    Clear();
    m_pRoot = new CAutoPathNode;
    m_pRoot->SetPosition(x, z);
    return m_pRoot;
}

// Walks the whole graph on each call, as no count is kept.
int CAutoPathFinder::GetNodeCount() const {
    return m_pRoot ? static_cast<int>(Reachable(m_pRoot, nullptr).size()) : 0;
}

bool CAutoPathFinder::Read(CAr& ar) {
    Clear();
    // A false flag stands for a finder without a graph and is a valid result, unless it came from
    // an archive that had run out.
    if (!ar.GetBool()) return !ar.IsShortRead();
    if (ReadGraph(ar)) return true;
    CLogText::LogMobile(plat::core::kWarn,
                        "path nodes: the graph is malformed (cut short, a long name or too many nodes)");
    Clear();
    return false;
}

// The file is a depth-first listing: a record, then for each of its links a flag followed by
// either the linked node's full record or the index of a node. Children are tied to their parent
// as soon as they are made, so after a failure Clear can free the partial graph from the root.
bool CAutoPathFinder::ReadGraph(CAr& ar) {
    m_pRoot = new CAutoPathNode;
    size_t created = 1;
    struct Frame {
        CAutoPathNode* node;
        int remaining;
    };
    std::vector<Frame> stack;
    std::vector<CAutoPathNode*> placeholders;
    auto readRecord = [&](CAutoPathNode* node) {
        const int index = ar.GetWord();
        const float x = ar.GetWord();
        const float z = ar.GetWord();
        const std::string name = ar.GetString();
        const int attr1 = ar.GetByte();
        const int attr2 = ar.GetByte();
        const bool flag = ar.GetBool();
        const int links = ar.GetByte();
        // Tested before the node or the table is changed. The longest accepted name has 15
        // characters, the length Write cuts names to.
        if (ar.IsShortRead() || name.size() >= 16) return false;
        node->m_nIndex = index;
        node->SetPosition(x, z);
        node->m_strName = name;
        node->m_nAttr1 = attr1;
        node->m_nAttr2 = attr2;
        node->m_bFlag = flag;
        // Doubling avoids a resize for each record: index 10 on an empty table gives 20 slots. The
        // +1 matters for index 0, where doubling gives no slot at all. Unused slots are null.
        if (static_cast<size_t>(index) >= m_nodeTable.size())
            m_nodeTable.resize(std::max<size_t>(static_cast<size_t>(index) * 2, static_cast<size_t>(index) + 1));
        m_nodeTable[static_cast<size_t>(index)] = node;
        // The count leaves out the link back to the parent, so 0 marks the end of a branch.
        if (links == 0) m_endNodes.push_back(node);
        stack.push_back({node, links});
        return true;
    };
    if (!readRecord(m_pRoot)) return false;
    while (!stack.empty()) {
        if (stack.back().remaining == 0) {
            stack.pop_back();
            continue;
        }
        // The count is lowered and the parent copied out first, because readRecord pushes onto the
        // stack and may move its frames.
        --stack.back().remaining;
        CAutoPathNode* parent = stack.back().node;
        const bool inlineRecord = ar.GetBool();
        if (ar.IsShortRead() || ++created > kMaxGraphNodes) return false;
        CAutoPathNode* child = new CAutoPathNode(parent);
        parent->m_links.push_back(child);
        if (inlineRecord) {
            if (!readRecord(child)) return false;
        } else {
            // The index may name a node that comes later in the file, so the child only holds the
            // place until the table is complete.
            child->m_nIndex = ar.GetWord();
            if (ar.IsShortRead()) return false;
            placeholders.push_back(child);
        }
    }
    // References become links to the nodes of the table, in reading order. A reference to a missing
    // node, to the node itself or to a node already linked is dropped.
    for (CAutoPathNode* placeholder : placeholders) {
        // The constructor put the parent first in the placeholder's links. It has to be fetched,
        // like the index, before DeleteAlone destroys the placeholder.
        CAutoPathNode* parent = placeholder->m_links.front();
        const size_t index = static_cast<size_t>(placeholder->m_nIndex);
        DeleteAlone(placeholder);
        CAutoPathNode* target = index < m_nodeTable.size() ? m_nodeTable[index] : nullptr;
        if (target && target != parent && !parent->SameNodeInTarget(target)) parent->m_links.push_back(target);
    }
    // A well-formed file names every link from both ends; a file that names one only still gives a
    // graph whose links run both ways.
    for (CAutoPathNode* node : Reachable(m_pRoot, nullptr))
        for (CAutoPathNode* link : node->m_links)
            if (!link->SameNodeInTarget(node)) link->m_links.push_back(node);
    // A node that appears twice under one index in a malformed file leaves the table pointing at the
    // later one; nodes of the table are all in the graph.
    return true;
}

// Numbers the nodes from 1 in visiting order and overwrites their m_nIndex. For a triangle A, B,
// C, A is written with 2 links: B inline and a reference to 3. B has 1 link, C inline, and C has
// 1, a reference to 1.
void CAutoPathFinder::Write(CAr& ar) {
    ar.PutBool(m_pRoot != nullptr);
    if (!m_pRoot) return;
    struct Frame {
        CAutoPathNode* node;
        CAutoPathNode* from;
        size_t next;
        unsigned countAt;
        int written;
    };
    std::vector<Frame> stack;
    std::vector<CAutoPathNode*> written;
    int counter = 0;
    auto begin = [&](CAutoPathNode* node, CAutoPathNode* from) {
        ++counter;
        ar.PutWord(static_cast<unsigned short>(counter));
        ar.PutWord(CoordWord(node->m_vPos.x));
        ar.PutWord(CoordWord(node->m_vPos.z));
        ar.PutString(node->m_strName.substr(0, 15));
        ar.PutByte(static_cast<unsigned char>(node->m_nAttr1));
        ar.PutByte(static_cast<unsigned char>(node->m_nAttr2));
        ar.PutBool(node->m_bFlag);
        const unsigned countAt = ar.GetOffset();
        // Only holds the place of the count. How many links get written is known when the node's
        // frame ends, and SetByte then puts the real number here.
        ar.PutByte(static_cast<unsigned char>(std::min<size_t>(node->m_links.size(), 255)));
        node->m_nIndex = counter;
        node->m_bVisited = true;
        written.push_back(node);
        stack.push_back({node, from, 0, countAt, 0});
    };
    begin(m_pRoot, nullptr);
    while (!stack.empty()) {
        Frame& frame = stack.back();
        if (frame.next == frame.node->m_links.size() || frame.written == 255) {
            ar.SetByte(frame.countAt, static_cast<unsigned char>(frame.written));
            stack.pop_back();
            continue;
        }
        CAutoPathNode* link = frame.node->m_links[frame.next++];
        // The link to the node this one was reached from is left out, because reading restores it
        // when it creates the child.
        if (link == frame.from) continue;
        // Counted before begin, which pushes a frame and may move the stack.
        ++frame.written;
        if (link->m_bVisited) {
            ar.PutBool(false);
            ar.PutWord(static_cast<unsigned short>(link->m_nIndex));
        } else {
            ar.PutBool(true);
            begin(link, frame.node); // invalidates `frame`
        }
    }
    // Marks left set would make Free spare these nodes and a later search skip them.
    for (CAutoPathNode* node : written) node->m_bVisited = false;
}

// Only the name part is lowered and cut at its last dot; the folder keeps its case and its dots.
// "Maps/Zone01.LND" becomes "Maps/zone01.node".
std::string CAutoPathFinder::MakeNodeFileName(const std::string& zoneFileName) {
    const size_t slash = zoneFileName.find_last_of("/\\");
    const size_t nameAt = slash == std::string::npos ? 0 : slash + 1;
    std::string name = zoneFileName.substr(nameAt);
    MakeLower(name);
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos) name.resize(dot);
    return zoneFileName.substr(0, nameAt) + name + ".node";
}

// False for a file that is absent, empty or malformed, and the present graph is then kept. On
// success the old nodes are deleted, so pointers to them must be dropped.
bool CAutoPathFinder::Load(const std::string& zoneFileName) {
    const std::string path = MakeNodeFileName(zoneFileName);
    CResFile file;
    if (!file.Open(path.c_str(), "rb")) return false;
    const int length = file.GetLength();
    std::unique_ptr<char[]> bytes(length > 0 ? file.Read() : nullptr);
    if (!bytes) return false;
    CAr ar(bytes.get(), static_cast<unsigned>(length), 1);
    // Read clears its target before parsing, so it works on a temporary finder and not on this
    // one.
    CAutoPathFinder loaded;
    if (!loaded.Read(ar)) {
        CLogText::LogMobile(plat::core::kWarn, "path nodes: %s is malformed; the zone file's graph stays",
                            path.c_str());
        return false;
    }
    *this = std::move(loaded);
    return true;
}

// Writes into memory first and opens the file afterwards, so without a root an existing file is
// left as it was. Saving renumbers the nodes through Write.
bool CAutoPathFinder::SaveNode(const std::string& zoneFileName) {
    if (!m_pRoot) return false;
    CAr ar;
    Write(ar);
    CFileIO file;
    if (!file.Open(MakeNodeFileName(zoneFileName).c_str(), "wb")) return false;
    const unsigned length = ar.GetOffset();
    const bool ok = file.Write(ar.GetBuffer(), length) == static_cast<int>(length);
    file.Close();
    return ok;
}

CAutoPathNode* CAutoPathFinder::FindNodeNearAt(float x, float z) const {
    CAutoPathNode* nearest = nullptr;
    int best = INT_MAX;
    for (CAutoPathNode* node : m_nodeTable) {
        if (!node) continue;
        const double dx = static_cast<double>(x) - node->m_vPos.x, dz = static_cast<double>(z) - node->m_vPos.z;
        const double d = std::sqrt(dx * dx + dz * dz);
        // Very large distances are capped below INT_MAX, so that the cast is defined and even the
        // farthest node still beats the starting value of best. Distances are whole numbers: nodes
        // at 5.1 and 5.9 tie, and the one with the lower table index wins.
        const int distance = d >= INT_MAX ? INT_MAX - 1 : static_cast<int>(d);
        if (distance < best) {
            best = distance;
            nearest = node;
        }
    }
    return nearest;
}

bool CAutoPathFinder::GeneratePathNode(std::vector<CAutoPathNode*>& path, float x1, float z1, float x2,
                                       float z2) const {
    return GeneratePathNode(path, FindNodeNearAt(x1, z1), FindNodeNearAt(x2, z2));
}

// Leaves out both end nodes: a chain A, B, C, D gives B, C. False therefore covers more than an
// unreachable goal, since start and goal being the same node or direct neighbours on the chain
// also leave nothing.
bool CAutoPathFinder::GeneratePathNode(std::vector<CAutoPathNode*>& path, CAutoPathNode* start,
                                       CAutoPathNode* goal) const {
    path.clear();
    if (!start || !goal) return false;
    start->GeneratePathNode(path, goal);
    if (!path.empty()) path.erase(path.begin());
    // Tested again because a chain of one node is already empty after the erase, and pop_back on
    // an empty vector is undefined.
    if (!path.empty()) path.pop_back();
    return !path.empty();
}
