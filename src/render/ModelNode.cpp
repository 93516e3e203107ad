/*
 * Turns a model's type, index and motion into a playing animation node drawn from the catalogue's
 * cached sprite pack, and relays the animation's end to a std::function.
 */
#include "render/ModelNode.h"

#include "platform/core/ref.h"
#include "platform/scene/blend.h"
#include "render/ModelManager2D.h"
#include "resource/SprPack.h"

CModelNode* CModelNode::create() {
    return plat::core::createAutoreleased<CModelNode>();
}

int CModelNode::CreateModelNodes(std::vector<CModelNode*>& nodes, int type, int index, int motion, int,
                                 bool skipFirst) {
    if (skipFirst) return 0;
    CModelManager2D* models = CModelManager2D::GetInstance();
    if (!models) return 0;
    // Parts and tag of -1 leave the model name unsubstituted, so the pack is cached under its
    // plain name.
    CSprPack* pack = models->LoadSprPackByThread(type, index, motion, -1, -1);
    if (!pack) return 0;
    CModelNode* node = create();
    if (!node) return 0;
    node->SetSpritePack(pack);
    if (CSprite* first = pack->GetCheckAt(0)) {
        node->setContentSize(first->GetTextureRect().size);
        node->setBlendFunc(plat::scene::BlendFunc::ALPHA_NON_PREMULTIPLIED);
        if (first->m_byBlend != 0) node->SetBlend(true);
    }
    node->SetEndWithStopFrame(true);
    node->setScale(models->GetScale(type, index, motion));
    node->Play();
    node->SetScheduler(true);
    // The vector holds a bare pointer to an autoreleased node, so the caller must retain or parent
    // it before the pool drains.
    nodes.push_back(node);
    return 1;
}

void CModelNode::SetEndHandler(std::function<void()> handler) {
    m_fnEnd = std::move(handler);
    // The lambda captures nothing and reaches m_fnEnd through the node passed as self.
    CAniSpritePack::SetEndHandler(this, [](void* self, CAniSpritePack*) {
        auto* node = static_cast<CModelNode*>(self);
        if (node->m_fnEnd) node->m_fnEnd();
    });
}
