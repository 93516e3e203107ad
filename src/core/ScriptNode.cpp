/*
 * Puts up and takes down a named full-screen layer that blocks touches, and offers small helpers
 * for scene nodes, windows and colours. The layer hangs under the window layer, and its name is
 * the only handle to it, so the name used to make it must be used again to delete it.
 * GetTopFrameLayer ranks windows with NodeZOrderCompare, which works on the ancestor chains of two
 * nodes. Nothing is remembered here between calls: the results live in the scene graph or in the
 * sprite passed in.
 */
#include <algorithm>

#include "app/shell/Resolution.h"
#include "core/Script.h"
#include "resource/PrefixPath.h"
#include "app/shell/WindowLayer.h"
#include "platform/scene/layer.h"
#include "platform/scene/sprite.h"
#include "render/AniSpritePack.h"
#include "resource/ResourcePath.h"
#include "ui/FactoryControl.h"
#include "ui/MenuEx.h"
#include "ui/FrameLayer.h"
#include "ui/FrameLayerFinder.h"
#include "ui/MenuEx.h"

namespace {

constexpr int kWaitLayerZOrder = 900;

// The ancestors of a node from the root down to its parent.
std::vector<plat::scene::Node*> Ancestors(plat::scene::Node* node) {
    std::vector<plat::scene::Node*> chain;
    for (plat::scene::Node* parent = node->getParent(); parent; parent = parent->getParent())
        chain.push_back(parent);
    // The walk collects parents from the bottom up; root-first order lets two chains be compared
    // index by index. A node without a parent gives an empty chain.
    std::reverse(chain.begin(), chain.end());
    return chain;
}

} // namespace

void CScript::MakeWaitLayer(CBaseControl* owner, const std::string& name, const plat::core::Color4B& color) {
    CWindowLayer* ui = CWindowLayer::GetInstance();
    if (!ui) return;
    // A layer already up under this name is replaced, so repeated calls do not stack layers that
    // one DeleteWaitLayer call would have to clear.
    if (ui->getChildByName(name)) ui->removeChildByName(name, true);

    const plat::core::Size size(static_cast<float>(g_uiResolution.GetWidth()),
                                static_cast<float>(g_uiResolution.GetHeight()));
    plat::scene::LayerColor* layer = plat::scene::LayerColor::create(color, size.width, size.height);
    if (!layer) return;
    layer->setPosition(0, 0);
    layer->setAnchorPoint(plat::core::Vec2(0, 0));

    if (plat::scene::Layer* block = CFactoryControl::MakeBlockTouchLayer(size, owner, -1)) {
        block->setPosition(0, 0);
        block->setAnchorPoint(plat::core::Vec2(0, 0));
        layer->addChild(block);
    }
    // Without its sprite pack the layer still goes up and blocks touches, only without the animation.
    const std::string pack = MakePathWithDir(PrefixPath::gui, "anisprite/waiting_01.bin");
    if (plat::scene::Node* animation = CFactoryControl::MakeAniSpritePack(pack, 0, true, true, true)) {
        animation->setPosition(g_uiResolution.GetCenter());
        animation->setAnchorPoint(plat::core::Vec2(0.5f, 0.5f));
        layer->addChild(animation);
    }
    ui->addChild(layer, kWaitLayerZOrder, name);
}

void CScript::DeleteWaitLayer(const std::string& name) {
    CWindowLayer* ui = CWindowLayer::GetInstance();
    if (ui && ui->getChildByName(name)) ui->removeChildByName(name, true);
}

// Crops the sprite to value/max of the full width and returns that width in the units of `full`.
// With value 30, max 120 and a full width of 200, percent is 25 and the width 50. A zero max or a
// null sprite returns 0 and leaves the sprite as it was.
float CScript::SetGaugeRect(plat::scene::Sprite* sprite, const plat::core::Size& full, int value, int max,
                            bool fromRight, int offsetX) {
    if (max == 0 || !sprite) return 0;
    // The cast comes before the division, which would otherwise drop the fraction; the clamp keeps
    // the crop within 0 and the full width when value is negative or above max.
    const double percent = std::clamp(static_cast<double>(value) / max * 100.0, 0.0, 100.0);
    const float perPercent = full.width / 100.0f;
    const double width = percent * perPercent;
    const plat::core::Rect r = sprite->getTextureRect();
    plat::core::Rect crop(r.origin.x, r.origin.y, static_cast<float>(width), full.height);
    if (fromRight) {
        // The right edge of the current crop stays fixed while the left edge moves, so repeated
        // calls keep the same right edge. The sprite shifts by the part cut away: 150 plus offsetX
        // for a width of 50 out of 200.
        crop.origin.x = static_cast<float>(r.origin.x + r.size.width - width);
        sprite->setPositionX(static_cast<float>(full.width - width + offsetX));
    }
    sprite->setTextureRect(crop);
    return static_cast<float>(width);
}

// Returns 1 when a ranks above b, -1 when below, 0 on a tie or a null node. Depth below the last
// shared ancestor decides first, whatever the z-orders: with two ancestors of its own against one,
// a wins. Only at equal depth are local z-orders compared.
signed char CScript::NodeZOrderCompare(plat::scene::Node* a, plat::scene::Node* b) {
    if (!a || !b) return 0;
    const std::vector<plat::scene::Node*> chainA = Ancestors(a);
    const std::vector<plat::scene::Node*> chainB = Ancestors(b);
    size_t common = 0;
    while (common < chainA.size() && common < chainB.size() && chainA[common] == chainB[common]) ++common;
    const size_t restA = chainA.size() - common;
    const size_t restB = chainB.size() - common;
    if (restA > restB) return 1;
    if (restA < restB) return -1;
    // These are the two branches directly below the shared ancestor, or the nodes themselves when
    // they have the same parent.
    plat::scene::Node* x = restA ? chainA[common] : a;
    plat::scene::Node* y = restB ? chainB[common] : b;
    if (x->getLocalZOrder() > y->getLocalZOrder()) return 1;
    if (x->getLocalZOrder() < y->getLocalZOrder()) return -1;
    return 0;
}

CFrameLayer* CScript::GetTopFrameLayer(const std::map<std::string, CFrameLayer*>& windows) {
    CFrameLayer* top = nullptr;
    for (const auto& [name, window] : windows) {
        if (!window || !window->isVisible()) continue;
        // Only a strictly higher window takes over, so on a tie the first in the map's key order
        // stays.
        if (!top || NodeZOrderCompare(top, window) == -1) top = window;
    }
    return top;
}

// Walks down from the node along the tags, reusing a child that has the tag and creating an empty
// node where there is none.
void CScript::MakeTreeNode(plat::scene::Node* node, const std::vector<int>& tags) {
    plat::scene::Node* current = node;
    for (size_t i = 0; current && i < tags.size(); ++i) {
        const int tag = tags[i];
        // A zero ends the path, except in first place, where it is used as a tag: {5, 7, 0, 9}
        // gives 5 with 7 below it and ignores 9.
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
    const std::string name = CFrameLayerFinder::FindClass(frameId);
    if (name.empty()) return nullptr;
    CFrameLayer* window = OPEN_UIFRAME(name, 0, true, true);
    if (!window) return nullptr;
    if (buttonId != 0) {
        window->OnButtonClickFunc(buttonId);
        window->SelectTab(buttonId);
    }
    return window;
}

// Each cast keeps the low 8 bits, so the top byte is dropped: 0x80FF4010 becomes (255, 64, 16).
plat::core::Color3B CScript::GetColorIntTo3B(unsigned color) {
    return plat::core::Color3B(static_cast<uint8_t>(color >> 16), static_cast<uint8_t>(color >> 8),
                               static_cast<uint8_t>(color));
}

unsigned CScript::GetColor3BToUINT(const plat::core::Color3B& color) {
    // The top byte is always set to 0xFF, so a colour passed through both conversions comes back
    // opaque.
    return 0xFF000000u | (unsigned(color.r) << 16) | (unsigned(color.g) << 8) | unsigned(color.b);
}
