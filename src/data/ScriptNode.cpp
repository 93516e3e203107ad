/*
 * Connects game code to the window system and the scene graph. The wait layer and window calls are
 * passed on to GetUiWindows and do nothing, or return null, while it has no instance. The rest
 * works on nodes directly: cropping gauges, comparing the order of two nodes through their
 * ancestor chains, growing child paths by tag, and packing colours.
 */
#include <algorithm>

#include "core/UiWindows.h"
#include "data/Script.h"
#include "platform/scene/sprite.h"

namespace {

// The ancestors of a node from the root down to its parent.
std::vector<plat::scene::Node*> Ancestors(plat::scene::Node* node) {
    std::vector<plat::scene::Node*> chain;
    for (plat::scene::Node* parent = node->getParent(); parent; parent = parent->getParent()) chain.push_back(parent);
    std::reverse(chain.begin(), chain.end());
    return chain;
}

// NodeZOrderCompare, and with `byArrival` equal z orders told apart by arrival as the engine draws them.
signed char CompareDrawing(plat::scene::Node* a, plat::scene::Node* b, bool byArrival) {
    if (!a || !b) return 0;
    const std::vector<plat::scene::Node*> chainA = Ancestors(a);
    const std::vector<plat::scene::Node*> chainB = Ancestors(b);
    // Counts the ancestors both nodes share from the root down, so index common is where the two
    // branches part.
    size_t common = 0;
    while (common < chainA.size() && common < chainB.size() && chainA[common] == chainB[common]) ++common;
    const size_t restA = chainA.size() - common;
    const size_t restB = chainB.size() - common;
    // Depth below the shared ancestors decides before any z order: a node three levels down the
    // split ranks above one a single level down, whatever their z values.
    if (restA > restB) return 1;
    if (restA < restB) return -1;
    // The z orders compared are those of the two branch heads under the shared ancestor. With
    // nothing left in the chain, the node is itself that head.
    plat::scene::Node* x = restA ? chainA[common] : a;
    plat::scene::Node* y = restB ? chainB[common] : b;
    if (x->getLocalZOrder() > y->getLocalZOrder()) return 1;
    if (x->getLocalZOrder() < y->getLocalZOrder()) return -1;
    // Siblings only: nodes of separate trees are not drawn in one order.
    if (!byArrival || x == y || x->getParent() != y->getParent() || !x->getParent()) return 0;
    return x->getOrderOfArrival() > y->getOrderOfArrival() ? 1 : -1;
}

} // namespace

void CScript::MakeWaitLayer(CBaseControl* owner, const std::string& name, const plat::core::Color4B& color) {
    if (IUiWindows* windows = GetUiWindows()) windows->MakeWaitLayer(owner, name, color);
}

void CScript::DeleteWaitLayer(const std::string& name) {
    if (IUiWindows* windows = GetUiWindows()) windows->DeleteWaitLayer(name);
}

float CScript::SetGaugeRect(plat::scene::Sprite* sprite, const plat::core::Size& full, int value, int max,
                            bool fromRight, int offsetX) {
    if (max == 0 || !sprite) return 0;
    // The cast to double prevents integer division, and the clamp keeps the bar within its full
    // width. Value 30 of 120 on a width of 200 gives 25 percent, hence 50.
    const double percent = std::clamp(static_cast<double>(value) / max * 100.0, 0.0, 100.0);
    const float perPercent = full.width / 100.0f;
    const double width = percent * perPercent;
    const plat::core::Rect r = sprite->getTextureRect();
    plat::core::Rect crop(r.origin.x, r.origin.y, static_cast<float>(width), full.height);
    if (fromRight) {
        // The right edge of the current texture rectangle stays fixed and the left edge moves, so
        // repeated calls keep cropping from the same edge. The sprite is shifted by the part not
        // shown: 150 plus offsetX for a width of 50 out of 200.
        crop.origin.x = static_cast<float>(r.origin.x + r.size.width - width);
        sprite->setPositionX(static_cast<float>(full.width - width + offsetX));
    }
    sprite->setTextureRect(crop);
    return static_cast<float>(width);
}

signed char CScript::NodeZOrderCompare(plat::scene::Node* a, plat::scene::Node* b) {
    return CompareDrawing(a, b, false);
}

signed char CScript::NodeDrawOrderCompare(plat::scene::Node* a, plat::scene::Node* b) {
    return CompareDrawing(a, b, true);
}

CFrameLayer* CScript::GetTopFrameLayer(const std::map<std::string, CFrameLayer*>& windows) {
    IUiWindows* ui = GetUiWindows();
    return ui ? ui->GetTopFrameLayer(windows) : nullptr;
}

// Follows the tags as a path and creates only the missing children, so a repeated call adds no
// duplicates. A 0 after the first position ends the path: {5, 7, 0, 9} makes 5 with child 7 and
// stops.
void CScript::MakeTreeNode(plat::scene::Node* node, const std::vector<int>& tags) {
    plat::scene::Node* current = node;
    for (size_t i = 0; current && i < tags.size(); ++i) {
        const int tag = tags[i];
        if (tag == 0 && i > 0) return;
        plat::scene::Node* child = current->getChildByTag(tag);
        if (!child) {
            child = plat::scene::Node::create();
            current->addChild(child, 0, tag);
        }
        current = child;
    }
}

CFrameLayer* CScript::LinkOpenUI(int frameId, int buttonId) {
    IUiWindows* ui = GetUiWindows();
    CFrameLayer* window = ui ? ui->OpenByFrameId(frameId) : nullptr;
    if (!window) return nullptr;
    // Button 0 means no tab is pressed. The ui pointer needs no check here because a window can
    // only have come from it.
    if (buttonId != 0) ui->PressTab(window, buttonId);
    return window;
}

// The top byte is dropped: 0xFF102030 gives red 16, green 32, blue 48. GetColor3BToUINT puts it
// back as 0xFF.
plat::core::Color3B CScript::GetColorIntTo3B(unsigned color) {
    return plat::core::Color3B(static_cast<uint8_t>(color >> 16), static_cast<uint8_t>(color >> 8),
                               static_cast<uint8_t>(color));
}

unsigned CScript::GetColor3BToUINT(const plat::core::Color3B& color) {
    return 0xFF000000u | (unsigned(color.r) << 16) | (unsigned(color.g) << 8) | unsigned(color.b);
}
