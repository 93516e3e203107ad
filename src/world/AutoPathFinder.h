#pragma once
#include <string>
#include <vector>

#include "core/Geometry.h"

class CAr;

// One way point of a zone's hand-made graph of long walks. Links exist in both directions; the graph
// has no owner but its root (deleting a node deletes every node reachable from it).
class CAutoPathNode {
public:
    static constexpr int kMaxLinks = 255;

    // A node made from a parent starts linked to it (the parent adds the new node itself).
    explicit CAutoPathNode(CAutoPathNode* parent = nullptr);
    ~CAutoPathNode();
    CAutoPathNode(const CAutoPathNode&) = delete;
    CAutoPathNode& operator=(const CAutoPathNode&) = delete;

    // ---- editing ------------------------------------------------------------------------------------
    // A new node at (x, z) linked both ways with this one; null when this one has 255 links.
    CAutoPathNode* AddNode(float x, float z);
    // False when node is this one or already linked.
    bool LinkNode(CAutoPathNode* node);
    // False when node is this one.
    bool UnlinkNode(CAutoPathNode* node);
    bool SameNodeInTarget(const CAutoPathNode* node) const;
    void RemoveNodeInTarget(const CAutoPathNode* node);
    // Links every pair of this node's neighbours with each other, then leaves them: the node drops out
    // of a chain without breaking it.
    void DeleteLink();
    // The first node, depth-first from this one, inside the square (x - 8, z - 8) .. (x + 8, z + 8)
    // (integer bounds, right and bottom excluded).
    CAutoPathNode* PickingNode(float x, float z);
    bool IsFindLinkedNode(const CAutoPathNode* node);
    // Deletes every node reachable from this one except `keep` (and this one).
    void Free(CAutoPathNode* keep);

    // ---- search -------------------------------------------------------------------------------------
    // The chain from this node to goal with the smallest length (GetPathNodeDistance), both ends
    // included; among chains of equal length, the first in link order, depth first. Empty when the goal
    // cannot be reached.
    void GeneratePathNode(std::vector<CAutoPathNode*>& best, CAutoPathNode* goal);
    // Sum of the straight distances between consecutive nodes, the running total truncated at each
    // step (so: the sum of the truncated distances).
    static int GetPathNodeDistance(const std::vector<CAutoPathNode*>& path);
    static int LinkLength(const CAutoPathNode* a, const CAutoPathNode* b);

    // ---- fields -------------------------------------------------------------------------------------
    const CVector3& GetPosition() const { return m_vPos; }
    void SetPosition(float x, float z) { m_vPos = CVector3(x, 0, z); }
    const std::vector<CAutoPathNode*>& GetLinks() const { return m_links; }
    int GetIndex() const { return m_nIndex; }
    const std::string& GetName() const { return m_strName; }
    void SetName(const std::string& name) { m_strName = name.substr(0, 15); }

    bool m_bVisited = false;
    int m_nIndex = 0;
    std::vector<CAutoPathNode*> m_links;
    std::string m_strName; // at most 15 bytes
    int m_nAttr1 = 0;      // stored as one byte
    int m_nAttr2 = 0;      // stored as one byte
    bool m_bFlag = false;
    CVector3 m_vPos;

    // Scratch of one search; not part of the graph.
    int m_nSearchDistance = 0;
};

// A zone's way-point graph, read with the zone file and replaced by the ".node" file beside it.
//
// Graph (archive form, little-endian):
//   bool has graph; when true the root's node record follows.
// Node record:
//   u16 index (from 1, in writing order) | u16 x | u16 z (truncated, 16 bits kept) |
//   str name (shorter than 16 bytes) | u8 attribute 1 | u8 attribute 2 | bool flag | u8 link count n |
//   n x (bool inline: 1 a node record follows, linked to this one; 0 a u16 index of a node written
//        before follows)
// The writer walks the graph depth-first from the root and leaves out each node's link back to the
// node it was reached from: the reader restores it. Nested records may run as deep as the graph is
// long, so reading and writing keep their own stacks.
class CAutoPathFinder {
public:
    CAutoPathFinder() = default;
    ~CAutoPathFinder();
    CAutoPathFinder(const CAutoPathFinder&) = delete;
    CAutoPathFinder& operator=(const CAutoPathFinder&) = delete;
    CAutoPathFinder(CAutoPathFinder&& other) noexcept;
    CAutoPathFinder& operator=(CAutoPathFinder&& other) noexcept;

    // Replaces the graph by the archive's. False (logged, graph emptied) for a malformed one: a record
    // cut short, a name of 16 bytes or more, more records than the bytes could hold.
    bool Read(CAr& ar);
    // Reads the ".node" file beside the zone file (through the resource packs or the disk) when there
    // is one; false when there is none (the current graph stays) or it is malformed (logged; the
    // current graph stays).
    bool Load(const std::string& zoneFileName);
    void Write(CAr& ar);
    // Writes the node file as a plain file; false without a graph or when the file cannot be made.
    bool SaveNode(const std::string& zoneFileName);
    void SerializeNode(CAr& ar) { Write(ar); }
    static std::string MakeNodeFileName(const std::string& zoneFileName);

    // The table's node nearest (x, z) (distances truncated; the first of equals), or null.
    CAutoPathNode* FindNodeNearAt(float x, float z) const;
    // The nodes between the node nearest (x1, z1) and the node nearest (x2, z2) on their shortest
    // chain, both ends left out; true when at least one node lies between.
    bool GeneratePathNode(std::vector<CAutoPathNode*>& path, float x1, float z1, float x2, float z2) const;
    bool GeneratePathNode(std::vector<CAutoPathNode*>& path, CAutoPathNode* start, CAutoPathNode* goal) const;

    // Makes a root at (x, z) for a new graph (the old one is discarded).
    CAutoPathNode* CreateRoot(float x, float z);
    CAutoPathNode* GetRoot() const { return m_pRoot; }
    const std::vector<CAutoPathNode*>& GetNodeTable() const { return m_nodeTable; }
    const std::vector<CAutoPathNode*>& GetEndNodes() const { return m_endNodes; }
    int GetNodeCount() const;
    void Clear();

private:
    bool ReadGraph(CAr& ar);

    std::vector<CAutoPathNode*> m_nodeTable; // index -> node, with null gaps
    std::vector<CAutoPathNode*> m_endNodes;
    CAutoPathNode* m_pRoot = nullptr;
};
