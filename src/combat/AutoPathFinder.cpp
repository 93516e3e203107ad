/*
 * Reads a zone's way point graph, stored as nodes nested inside the links that first reach them,
 * into a flat list where a parent comes before its children. Links hold node indexes, not
 * positions in the list.
 */
#include "combat/AutoPathFinder.h"

#include <memory>

#include "core/Ar.h"
#include "core/LogText.h"
#include "resource/ResFile.h"

bool CAutoPathFinder::Read(CAr& ar) {
    m_nodes.clear();
    // A false flag is a valid, empty graph.
    if (!ar.GetBool()) return true;
    int index = 0;
    if (ReadNode(ar, 0, &index) && !ar.IsShortRead()) return true;
    CLogText::LogMobile(5, "path nodes: the graph is malformed (too deep, too many nodes or cut short)");
    m_nodes.clear();
    return false;
}

bool CAutoPathFinder::ReadNode(CAr& ar, int depth, int* index) {
    if (depth > kMaxDepth || m_nodes.size() >= kMaxNodes || ar.IsShortRead()) return false;
    CAutoPathNode node;
    node.m_nIndex = ar.GetWord();
    node.m_fX = ar.GetWord();
    node.m_fZ = ar.GetWord();
    node.m_strName = ar.GetString();
    if (node.m_strName.size() > 15) node.m_strName.resize(15);
    // These three values are not kept but must be read, or the link count would come from the
    // wrong byte.
    ar.GetByte();
    ar.GetByte();
    ar.GetBool();
    const int links = ar.GetByte();
    // The node is addressed by position because the nested reads below grow the vector and may
    // move its elements.
    const size_t slot = m_nodes.size();
    m_nodes.push_back(node);
    for (int i = 0; i < links; ++i) {
        int linked = 0;
        if (ar.GetBool()) {
            if (!ReadNode(ar, depth + 1, &linked)) return false;
        } else {
            linked = ar.GetWord();
        }
        if (ar.IsShortRead()) return false;
        m_nodes[slot].m_links.push_back(linked);
    }
    *index = node.m_nIndex;
    return true;
}

bool CAutoPathFinder::Load(const std::string& zoneFilePath) {
    const size_t dot = zoneFilePath.rfind('.');
    // For example "zone/a.dat" gives "zone/a.node".
    const std::string path = (dot == std::string::npos ? zoneFilePath : zoneFilePath.substr(0, dot)) + ".node";
    CResFile file;
    if (!file.Open(path.c_str(), "rb")) return false;
    const int length = file.GetLength();
    std::unique_ptr<char[]> bytes(length > 0 ? file.Read() : nullptr);
    if (!bytes) return false;
    CAr ar(bytes.get(), static_cast<unsigned>(length), 1);
    // Read empties the list even when it fails, so the old graph is put back from this copy.
    std::vector<CAutoPathNode> kept = m_nodes;
    if (Read(ar)) return true;
    m_nodes = std::move(kept);
    return false;
}
