/*
 * Redirects the number machinery of CHitEffect to the enhance window by overriding where nodes are
 * attached, when they are moved and how their plain images are made. The window is looked up by
 * name on each call, so no pointer to it can go stale.
 */
#include "effects/FrontEffect.h"

#include "core/Singleton.h"
#include "platform/scene/sprite.h"
#include "resource/SprPack.h"
#include "ui/FrameLayer.h"
#include "ui/RootLayer.h"

CFrontEffect* CFrontEffect::m_pInstance = nullptr;

namespace {

CFrameLayer* OpenFrame(const char* name) {
    CRootLayer* root = CRootLayer::m_pInstance;
    return root ? root->FindFrame(name) : nullptr;
}

} // namespace

IMPLEMENT_SINGLETON(CFrontEffect)

bool CFrontEffect::AddLayer(plat::scene::Node* node) {
    CFrameLayer* window = OpenFrame("CWndEnhance");
    if (!node || !window) return false;
    for (plat::scene::Node* child : window->getChildren())
        if (child->getLocalZOrder() == kEffectNodeZOrder) {
            child->addChild(node);
            return true;
        }
    // On false, CHitEffect::Add erases the element it has just made.
    return false;
}

void CFrontEffect::UpdateElem(int x, int y, HitElem* elem) {
    // With both windows closed the node stays as it was, but RenderEffect has already advanced the
    // element's offset and fade.
    if (OpenFrame("CWndEnhance") || OpenFrame("CWndCharacterInven")) CHitEffect::UpdateElem(x, y, elem);
}

void CFrontEffect::SetNodeSprite(int index, plat::scene::Sprite** sprite) {
    // A slot that is already filled keeps its sprite.
    if (*sprite) return;
    // An index past the pack is refused, not read.
    CSprite* image = ImageAt(index);
    if (!image) return;
    plat::scene::Sprite* made =
        plat::scene::Sprite::createWithTexture(m_hitEffectSprPack->GetTexture(), image->GetTextureRect());
    if (!made) return;
    made->setTag(index);
    if (index == 70) {
        made->setPositionX(made->getPositionX() + 100);
        made->setAnchorPoint(plat::core::Vec2(0.3f, 0.5f));
    }
    *sprite = made;
}
