#pragma once
#include <string>
#include <vector>

class CAr;

// A saved way point of a zone and its links (indexes of other nodes).
struct CAutoPathNode {
    int m_nIndex = 0;
    float m_fX = 0;
    float m_fZ = 0;
    std::string m_strName;
    std::vector<int> m_links;
};

// The zone's saved path-node graph, read from the zone file and replaced by the zone's ".node" file
// when one lies beside it. The route search over it comes with the movers' path finding.
//
// Graph: bool present; when true a node record follows:
//   u16 index, u16 x, u16 z, str name (at most 15 characters), u8, u8, bool, u8 link count, then per
//   link a bool: true, a nested node record follows; false, the u16 index of a node given elsewhere.
class CAutoPathFinder {
public:
    // Nesting deeper than this, or more nodes, is a malformed graph.
    static constexpr int kMaxDepth = 64;
    static constexpr size_t kMaxNodes = 65536;

    // False (logged, graph emptied) for a malformed graph.
    bool Read(CAr& ar);
    // Reads the ".node" file beside the zone file when there is one; false when there is none or it
    // is malformed (the graph of the zone file stays then).
    bool Load(const std::string& zoneFilePath);
    void Clear() { m_nodes.clear(); }
    const std::vector<CAutoPathNode>& GetNodes() const { return m_nodes; }

private:
    bool ReadNode(CAr& ar, int depth, int* index);

    std::vector<CAutoPathNode> m_nodes;
};
