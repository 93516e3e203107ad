#include "ui/AlignNodes.h"

#include <algorithm>

#include "core/LogText.h"
#include "platform/scene/node.h"

using plat::scene::Node;

namespace {

// One axis of a node: its coordinate and its length along the row or column.
struct Axis {
    bool vertical;
    float Get(const Node* node) const { return vertical ? node->getPositionY() : node->getPositionX(); }
    float Length(const Node* node) const {
        return vertical ? node->getContentSize().height : node->getContentSize().width;
    }
    void Set(Node* node, float value) const {
        if (vertical)
            node->setPositionY(value);
        else
            node->setPositionX(value);
    }
};

bool Usable(const std::vector<Node*>& nodes, const char* what) {
    if (nodes.empty()) return false;
    if (std::find(nodes.begin(), nodes.end(), nullptr) == nodes.end()) return true;
    CLogText::LogMobile(plat::core::kWarn, "%s: a node of the list is missing; nothing is moved", what);
    return false;
}

void SpreadBetweenCaps(std::vector<Node*>& nodes, const Axis& axis, int first, int end) {
    if (!Usable(nodes, "node alignment")) return;
    const size_t n = nodes.size();
    for (size_t i = 0; i + 1 < n; ++i) axis.Set(nodes[i], static_cast<float>(first + static_cast<int>(i)));
    axis.Set(nodes[n - 1], static_cast<float>(end) - axis.Length(nodes[n - 1]));
    // The room left between the pre-placed nodes, shared out in whole points.
    int room = 0;
    for (size_t i = 0; i + 1 < n; ++i)
        room = static_cast<int>(static_cast<float>(room) +
                                (axis.Get(nodes[i + 1]) - (axis.Get(nodes[i]) + axis.Length(nodes[i]))));
    const int gap = n > 1 ? room / static_cast<int>(n - 1) : 0;
    for (size_t i = 0; i + 1 < n; ++i)
        axis.Set(nodes[i + 1], axis.Get(nodes[i]) + axis.Length(nodes[i]) + static_cast<float>(gap));
}

void CentreGroup(const Node* parent, std::vector<Node*>& nodes, const Axis& axis) {
    if (!parent || !Usable(nodes, "node centring")) return;
    std::sort(nodes.begin(), nodes.end(), [&axis](const Node* a, const Node* b) { return axis.Get(a) < axis.Get(b); });
    const float span = axis.Get(nodes.back()) + axis.Length(nodes.back()) - axis.Get(nodes.front());
    const float room = axis.vertical ? parent->getContentSize().height : parent->getContentSize().width;
    const int margin = static_cast<int>(room - span) / 2;
    const int shift = static_cast<int>(axis.Get(nodes.front()) - static_cast<float>(margin));
    for (Node* node : nodes) axis.Set(node, axis.Get(node) - static_cast<float>(shift));
}

} // namespace

void CAlignNodes::AlignControlByHorizontalCap(const Node* parent, std::vector<Node*>& nodes, int leftCap,
                                              int rightCap) {
    if (!parent || nodes.empty()) return;
    SpreadBetweenCaps(nodes, Axis{false}, leftCap,
                      static_cast<int>(parent->getContentSize().width - static_cast<float>(rightCap)));
}

void CAlignNodes::AlignControlByVerticalCap(const Node*, std::vector<Node*>& nodes, int bottom, int top) {
    SpreadBetweenCaps(nodes, Axis{true}, bottom, top);
}

void CAlignNodes::AlignCenterByHorizontal(const Node* parent, std::vector<Node*>& nodes) {
    CentreGroup(parent, nodes, Axis{false});
}

void CAlignNodes::AlignCenterByHorizontal(const Node* parent, Node* node) {
    std::vector<Node*> one{node};
    AlignCenterByHorizontal(parent, one);
}

void CAlignNodes::AlignCenterByHorizontal_One(const Node* parent, Node* node, int offset) {
    if (!parent || !node) return;
    node->setPositionX(parent->getContentSize().width * 0.5f - node->getContentSize().width * 0.5f +
                       static_cast<float>(offset));
}

void CAlignNodes::AlignCenterByVertical(const Node* parent, std::vector<Node*>& nodes) {
    CentreGroup(parent, nodes, Axis{true});
}

void CAlignNodes::AlignCenterByVertical(const Node* parent, Node* node) {
    std::vector<Node*> one{node};
    AlignCenterByVertical(parent, one);
}
