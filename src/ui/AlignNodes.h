#pragma once
#include <vector>

namespace plat::scene {
class Node;
}

// Lays out a row or a column of nodes inside a parent: spread between two caps with equal gaps, or
// centred as a group. A node's position is taken as its lower-left corner (anchor (0, 0)), and only one
// coordinate changes (x in a row, y in a column). The parent is only read. An empty list, a null parent
// or a null node in the list changes nothing.
class CAlignNodes {
public:
    // Node 0 starts at `leftCap`, the nodes follow in list order with equal whole gaps, and the last one
    // ends at the parent's width less `rightCap` (a single node is right-aligned there).
    static void AlignControlByHorizontalCap(const plat::scene::Node* parent, std::vector<plat::scene::Node*>& nodes,
                                            int leftCap, int rightCap);
    // The same upwards from the y coordinate `bottom` to `top`; the parent is not used.
    static void AlignControlByVerticalCap(const plat::scene::Node* parent, std::vector<plat::scene::Node*>& nodes,
                                          int bottom, int top);
    // Sorts the list by x and shifts the group, keeping its spacing, so that it is centred in the parent.
    static void AlignCenterByHorizontal(const plat::scene::Node* parent, std::vector<plat::scene::Node*>& nodes);
    static void AlignCenterByHorizontal(const plat::scene::Node* parent, plat::scene::Node* node);
    // Centres one node (not truncated) and moves it by `offset`.
    static void AlignCenterByHorizontal_One(const plat::scene::Node* parent, plat::scene::Node* node, int offset);
    // The column forms: sorted by y, centred in the parent's height.
    static void AlignCenterByVertical(const plat::scene::Node* parent, std::vector<plat::scene::Node*>& nodes);
    static void AlignCenterByVertical(const plat::scene::Node* parent, plat::scene::Node* node);
};
