// The way-point graph of long walks: its node file both ways, the nearest node, the editing operations,
// and the chain search against the exhaustive search over every simple chain, kept here.
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "core/Ar.h"
#include "core/ResourcePath.h"
#include "support/TempDir.h"
#include "world/AutoPathFinder.h"

namespace {

using Bytes = std::vector<unsigned char>;

Bytes Written(CAutoPathFinder& finder) {
    CAr ar;
    finder.Write(ar);
    return Bytes(ar.GetBuffer(), ar.GetBuffer() + ar.GetOffset());
}

bool ReadInto(CAutoPathFinder& finder, Bytes bytes) {
    CAr ar(bytes.data(), static_cast<unsigned>(bytes.size()), 1);
    return finder.Read(ar);
}

// Low byte first: 0x1234 becomes 34 12. Bits above the sixteenth are lost.
void Word(Bytes& out, unsigned value) {
    out.push_back(static_cast<unsigned char>(value & 0xFF));
    out.push_back(static_cast<unsigned char>(value >> 8));
}

// index | x | z | empty name | attribute 1 | attribute 2 | flag | link count
void Record(Bytes& out, unsigned index, unsigned x, unsigned z, unsigned links) {
    Word(out, index);
    Word(out, x);
    Word(out, z);
    // A name is a length byte followed by its characters, so a single 0 is the whole of an empty
    // one.
    out.push_back(0);
    out.insert(out.end(), {0, 0, 0});
    out.push_back(static_cast<unsigned char>(links));
}

void Exhaustive(CAutoPathNode* node, CAutoPathNode* goal, std::vector<CAutoPathNode*>& current,
                std::vector<CAutoPathNode*>& best, std::set<CAutoPathNode*>& inside) {
    // The set holds the nodes of the chain being built, which keeps each chain simple and ends the
    // recursion on a graph with loops.
    if (inside.count(node)) return;
    current.push_back(node);
    if (node == goal) {
        // Strictly shorter, so among chains of equal length the first one found stays. As links
        // are tried in their stored order, that order decides ties, and the search under test must
        // agree.
        if (best.empty() || CAutoPathNode::GetPathNodeDistance(current) < CAutoPathNode::GetPathNodeDistance(best))
            best = current;
        current.pop_back();
        return;
    }
    inside.insert(node);
    for (CAutoPathNode* link : node->GetLinks()) Exhaustive(link, goal, current, best, inside);
    // Both are undone on the way back so that another branch may use the node. The goal is never
    // put into the set, so its return above only pops the chain.
    current.pop_back();
    inside.erase(node);
}

// How many simple chains from node to goal have the given length.
int CountChains(CAutoPathNode* node, CAutoPathNode* goal, std::vector<CAutoPathNode*>& current,
                std::set<CAutoPathNode*>& inside, int length) {
    if (inside.count(node)) return 0;
    current.push_back(node);
    int found = 0;
    if (node == goal) {
        found = CAutoPathNode::GetPathNodeDistance(current) == length;
    } else {
        inside.insert(node);
        for (CAutoPathNode* link : node->GetLinks()) found += CountChains(link, goal, current, inside, length);
        inside.erase(node);
    }
    current.pop_back();
    return found;
}

std::vector<int> Positions(const std::vector<CAutoPathNode*>& chain) {
    std::vector<int> out;
    for (const CAutoPathNode* node : chain) {
        out.push_back(static_cast<int>(node->GetPosition().x));
        out.push_back(static_cast<int>(node->GetPosition().z));
    }
    return out;
}

} // namespace

TEST(AutoPathNodeFile, ATriangleIsWrittenDepthFirstWithReferencesBack) {
    CAutoPathFinder finder;
    CAutoPathNode* p = finder.CreateRoot(10, 20);
    CAutoPathNode* q = p->AddNode(30, 40);
    CAutoPathNode* r = p->AddNode(50, 60);
    ASSERT_TRUE(q->LinkNode(r));
    // Links: P: Q, R; Q: P, R; R: P, Q.
    Bytes want{1};
    // After the leading 1 for a graph, P's record counts both its links. Q and R, nested one in
    // the other, count 1 each although they have two: the link back to the enclosing record is
    // left out. Before a link, 1 announces a whole record and 0 only the index of a node.
    Record(want, 1, 10, 20, 2);
    want.push_back(1);
    Record(want, 2, 30, 40, 1);
    want.push_back(1);
    Record(want, 3, 50, 60, 1);
    want.push_back(0);
    Word(want, 1); // R -> P
    want.push_back(0);
    Word(want, 3); // P -> R
    EXPECT_EQ(Written(finder), want);

    CAutoPathFinder read;
    ASSERT_TRUE(ReadInto(read, want));
    ASSERT_NE(read.GetRoot(), nullptr);
    EXPECT_EQ(read.GetNodeCount(), 3);
    CAutoPathNode* rp = read.GetNodeTable()[1];
    CAutoPathNode* rq = read.GetNodeTable()[2];
    CAutoPathNode* rr = read.GetNodeTable()[3];
    EXPECT_EQ(rp->GetLinks(), (std::vector<CAutoPathNode*>{rq, rr}));
    EXPECT_EQ(rq->GetLinks(), (std::vector<CAutoPathNode*>{rp, rr}));
    EXPECT_EQ(rr->GetLinks(), (std::vector<CAutoPathNode*>{rq, rp})) << "the link written back comes after";
    EXPECT_EQ(Written(read), want) << "and the graph read back writes the same bytes";
}

TEST(AutoPathNodeFile, FieldsRoundTripAndPositionsKeepSixteenBits) {
    CAutoPathFinder finder;
    // The file holds positions in 16 bits: 70000 - 65536 = 4464, the x expected after reading.
    CAutoPathNode* root = finder.CreateRoot(70000, 5);
    root->SetName("fountain");
    root->m_nAttr1 = 7;
    root->m_nAttr2 = 255;
    root->m_bFlag = true;
    CAutoPathNode* chain = root;
    for (int i = 0; i < 300; ++i) chain = chain->AddNode(static_cast<float>(i), static_cast<float>(2 * i));
    CAutoPathFinder read;
    ASSERT_TRUE(ReadInto(read, Written(finder))) << "a chain of 300 nests 300 records deep";
    CAutoPathNode* head = read.GetNodeTable()[1];
    EXPECT_EQ(head->GetPosition().x, 4464.0f) << "70000 keeps its low 16 bits";
    EXPECT_EQ(head->GetName(), "fountain");
    EXPECT_EQ(head->m_nAttr1, 7);
    EXPECT_EQ(head->m_nAttr2, 255);
    EXPECT_TRUE(head->m_bFlag);
    EXPECT_EQ(read.GetNodeCount(), 301);
    ASSERT_EQ(read.GetEndNodes().size(), 1u);
    // The root has a single link too, but only the far end of the chain is listed: the last node
    // made, i = 299, at (299, 598).
    EXPECT_EQ(read.GetEndNodes()[0]->GetPosition(), CVector3(299, 0, 598));
}

TEST(AutoPathNodeFile, MalformedGraphsAreRefused) {
    Bytes good{1};
    Record(good, 1, 10, 20, 1);
    good.push_back(0);
    Word(good, 9); // a reference to no node: dropped
    {
        CAutoPathFinder read;
        EXPECT_TRUE(ReadInto(read, good));
        EXPECT_TRUE(read.GetRoot()->GetLinks().empty());
    }
    // Every cut from 1 byte up to one short of the whole 15 must be refused and leave no
    // half-built graph.
    for (size_t cut = 1; cut < good.size(); ++cut) {
        SCOPED_TRACE(cut);
        CAutoPathFinder read;
        EXPECT_FALSE(ReadInto(read, Bytes(good.begin(), good.begin() + static_cast<long>(cut))));
        EXPECT_EQ(read.GetRoot(), nullptr);
    }
    // The record is complete: name length 16, then 16 letters, the three attribute bytes and a
    // link count of 0. So the refusal comes from the name's length and not from missing bytes.
    Bytes longName{1, 1, 0, 0, 0, 0, 0, 16};
    longName.insert(longName.end(), 16, 'a');
    longName.insert(longName.end(), {0, 0, 0, 0});
    CAutoPathFinder read;
    EXPECT_FALSE(ReadInto(read, longName)) << "a name of 16 bytes";
    EXPECT_TRUE(ReadInto(read, Bytes{0})) << "no graph";
    EXPECT_EQ(read.GetRoot(), nullptr);
}

TEST(AutoPathNodeFile, TheNodeFileBesideTheZoneReplacesTheGraph) {
    // Only the file's own name is put in lower case; the folder keeps its capitals, and the
    // extension changes.
    EXPECT_EQ(CAutoPathFinder::MakeNodeFileName("res/Zone/Town01.ZON"), "res/Zone/town01.node");
    umbtest::TempDir dir;
    CAutoPathFinder edited;
    edited.CreateRoot(1, 2)->AddNode(3, 4);
    const std::string zone = dir.path() + "/Field.zon";
    ASSERT_TRUE(edited.SaveNode(zone));
    CAutoPathFinder finder;
    finder.CreateRoot(9, 9);
    EXPECT_FALSE(finder.Load(dir.path() + "/none.zon")) << "no file: the graph stays";
    EXPECT_EQ(finder.GetNodeCount(), 1);
    ASSERT_TRUE(finder.Load(zone));
    EXPECT_EQ(finder.GetNodeCount(), 2);
    EXPECT_EQ(finder.GetRoot()->GetPosition(), CVector3(1, 0, 2));
    // The temporary stream closes at the end of the statement, so both bytes are on disk before
    // Load: the mark that a graph follows and half of its first index.
    std::ofstream(dir.path() + "/bad.node", std::ios::binary) << '\x01' << '\x01';
    EXPECT_FALSE(finder.Load(dir.path() + "/bad.zon")) << "a malformed file: the graph stays";
    EXPECT_EQ(finder.GetNodeCount(), 2);
}

TEST(AutoPathNodes, NearestNodeEditingAndPicking) {
    CAutoPathFinder finder;
    CAutoPathNode* p = finder.CreateRoot(0, 0);
    CAutoPathNode* q = p->AddNode(100, 0);
    CAutoPathNode* r = q->AddNode(200, 0);
    CAutoPathFinder read;
    ASSERT_TRUE(ReadInto(read, Written(finder)));
    // (50, 0) is as near to P as to Q: the earlier in the table wins.
    EXPECT_EQ(read.FindNodeNearAt(50, 0), read.GetNodeTable()[1]);
    EXPECT_EQ(read.FindNodeNearAt(51, 0), read.GetNodeTable()[2]);

    std::vector<CAutoPathNode*> path;
    EXPECT_FALSE(read.GeneratePathNode(path, 0, 0, 100, 0)) << "directly linked: nothing between";
    EXPECT_TRUE(path.empty());
    EXPECT_TRUE(read.GeneratePathNode(path, 0, 0, 200, 0));
    // This path leaves out both ends, P and R, and keeps what lies between. The node's own
    // GeneratePathNode, compared further down, gives the whole chain with its ends.
    EXPECT_EQ(path, (std::vector<CAutoPathNode*>{read.GetNodeTable()[2]}));
    EXPECT_FALSE(CAutoPathFinder().GeneratePathNode(path, 0, 0, 1, 1)) << "a zone without a graph";

    CAutoPathNode* near = p->AddNode(107, 92);
    // The node sits at z 92, exactly 8 below the point, and is found: the low edge of the box
    // counts, unlike the high one tried next.
    EXPECT_EQ(p->PickingNode(100, 100), near);
    CAutoPathFinder edge;
    CAutoPathNode* beyond = edge.CreateRoot(108, 100);
    EXPECT_EQ(beyond->PickingNode(100, 100), nullptr) << "108 lies on the excluded right edge";
    EXPECT_EQ(beyond->PickingNode(101, 100), beyond);

    // P - Q - R: deleting Q's links joins P and R.
    q->DeleteLink();
    EXPECT_TRUE(q->GetLinks().empty());
    EXPECT_TRUE(p->SameNodeInTarget(r));
    EXPECT_TRUE(r->SameNodeInTarget(p));
    EXPECT_FALSE(p->SameNodeInTarget(q));
    EXPECT_FALSE(p->LinkNode(p));
    EXPECT_FALSE(p->LinkNode(r)) << "already linked";
    delete q; // without links it takes no other node with it
    EXPECT_EQ(finder.GetNodeCount(), 3);

    CAutoPathNode* hub = p->AddNode(500, 500);
    // The link back to P is the hub's first, so the loop starts at 1 and its 254 new nodes fill
    // the limit of 255.
    for (int i = 1; i < CAutoPathNode::kMaxLinks; ++i) ASSERT_NE(hub->AddNode(static_cast<float>(i), 0), nullptr);
    EXPECT_EQ(hub->AddNode(1, 1), nullptr) << "255 links";
    EXPECT_EQ(hub->GetLinks().size(), 255u);
}

TEST(AutoPathSearch, SameChainAsTheExhaustiveSearchOnSmallMeshes) {
    // Positions on a coarse lattice give many chains of equal length: the tie rule is exercised.
    std::mt19937 rng(5);
    int compared = 0, ties = 0;
    for (int graph = 0; graph < 150; ++graph) {
        SCOPED_TRACE(graph);
        const int count = 4 + static_cast<int>(rng() % 6);
        CAutoPathFinder finder;
        std::vector<CAutoPathNode*> nodes{finder.CreateRoot(0, 0)};
        auto lattice = [&] { return static_cast<float>(100 * (rng() % 4)); };
        // Each new node hangs on an earlier one, so the graph is connected and every pair has a
        // chain.
        for (int i = 1; i < count; ++i) nodes.push_back(nodes[rng() % nodes.size()]->AddNode(lattice(), lattice()));
        // A node drawn with itself or with one it is already joined to is refused, and the answer
        // is ignored: the graph just gets fewer loops.
        for (int extra = 0; extra < count; ++extra) nodes[rng() % nodes.size()]->LinkNode(nodes[rng() % nodes.size()]);
        for (CAutoPathNode* start : nodes) {
            for (CAutoPathNode* goal : nodes) {
                std::vector<CAutoPathNode*> want, current, got;
                std::set<CAutoPathNode*> inside;
                Exhaustive(start, goal, current, want, inside);
                start->GeneratePathNode(got, goal);
                // The whole chains are compared, not their lengths, so a different choice between
                // equal chains fails too. Start and goal may be the same node, which gives a chain
                // of one.
                ASSERT_EQ(got, want) << Positions(want).size();
                ++compared;
                if (!want.empty())
                    ties += CountChains(start, goal, current, inside, CAutoPathNode::GetPathNodeDistance(want)) > 1;
            }
        }
    }
    // Four nodes at least give 16 pairs, and 150 graphs at least 2400 comparisons. The tie count
    // guards the lattice: without equal chains the tie rule would go untested.
    EXPECT_GT(compared, 1000);
    EXPECT_GT(ties, 100) << "searches with more than one shortest chain";
}
