/*
 * Turns a zone's decoration record into a scene node with one looping animated child, then keeps
 * that node drawn where the zone's view shows its world position. Create picks the loader from the
 * file name and hands the node out only when the child could be built. From then on m_vPos is the
 * world position, and update writes the drawn position into the base node.
 */
#include "world/StaticNode.h"

#include <new>

#include "core/LogText.h"
#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "platform/core/ref.h"
#include "platform/spine/skeleton_animation.h"
#include "render/AniSpritePack.h"
#include "shell/Resolution.h"
#include "ui/FactoryControl.h"
#include "ui/StudioNode.h"
#include "world/Zone2D.h"

namespace {

// The switch belongs to a single node, so it is set on the node itself and then on each child down
// to the leaves; opacity set at the top would otherwise stop at the first node without it.
void CascadeOpacityDown(plat::scene::Node* node, bool on) {
    node->setCascadeOpacityEnabled(on);
    for (plat::scene::Node* child : node->getChildren()) CascadeOpacityDown(child, on);
}

} // namespace

CStaticNode::CStaticNode(const StaticNode& record) : m_strFileName(record.m_strFileName), m_vPos(record.m_vPos) {
    setName(record.m_strNodeName);
}

int CStaticNode::ModelKindOf(const std::string& fileName, std::string* modelName) {
    // The cut is at the first ".bin": "tree.json.bin" becomes "tree.json" and counts as a
    // skeleton, while "tree.bin" becomes "tree" and falls through to the sprite pack.
    const size_t bin = fileName.find(".bin");
    const std::string model = bin == std::string::npos ? fileName : fileName.substr(0, bin);
    if (modelName) *modelName = model;
    if (model.find(".csb") != std::string::npos) return MODEL_STUDIO;
    if (model.find(".json") != std::string::npos) return MODEL_SKELETON;
    return MODEL_SPRPACK;
}

CStaticNode* CStaticNode::Create(StaticNode& record) {
    auto* node = new (std::nothrow) CStaticNode(record);
    if (!node) return nullptr;
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    std::string model;
    node->m_nModelKind = ModelKindOf(record.m_strFileName, &model);
    plat::scene::Node* child = nullptr;
    switch (node->m_nModelKind) {
    case MODEL_SKELETON: {
        const std::string dir = PrefixPath::sprite + "/spine";
        // "boss.json" gives "boss.atlas". The search cannot miss, because this kind was chosen for
        // having ".json" in the model name.
        const std::string atlas = model.substr(0, model.find(".json")) + ".atlas";
        const std::string json = MakePathWithDir(dir, model), atlasPath = MakePathWithDir(dir, atlas);
        plat::spine::SkeletonAnimation* skeleton =
            json.empty() || atlasPath.empty()
                ? nullptr
                : plat::spine::SkeletonAnimation::createWithJsonFile(json, atlasPath, 1.0f);
        if (skeleton) skeleton->setAnimation(0, "play", true);
        child = skeleton;
        break;
    }
    case MODEL_STUDIO: {
        const std::string path = MakePathWithDir(PrefixPath::sprite + "/csb", model);
        CStudioNode* studio = path.empty() ? nullptr : CStudioNode::Create(path);
        // A file that does not read gives an empty studio node: no decoration.
        if (studio && studio->GetLoadedNode()) {
            studio->Play(true, 0);
            child = studio;
        }
        break;
    }
    default: {
        // The full file name is used here, as the model name has already lost its ".bin".
        const std::string path = MakePathWithDir(PrefixPath::sprite, record.m_strFileName);
        child = path.empty() ? nullptr : CFactoryControl::MakeAniSpritePack(path, 0, true, true, true);
        break;
    }
    }
    if (!child) {
        CLogText::LogMobile(plat::core::kWarn, "zone: the decoration \"%s\" (%s) cannot be made",
                            record.m_strNodeName.c_str(), record.m_strFileName.c_str());
        return nullptr; // the pool frees the node
    }
    node->m_pChild = child;
    node->addChild(child);
    return node;
}

void CStaticNode::SetCascadeOpacityEnabledUntilEndNode(bool on) {
    CascadeOpacityDown(this, on);
}

void CStaticNode::update(float dt) {
    plat::scene::Node::update(dt);
    CZone2D* zone = CZone2D::GetInstance();
    if (!zone) return;
    const CVector2 client = zone->FieldToClient(m_vPos);
    // Client y is flipped against the zone height: at height 720, a client y of 100 is drawn at
    // 620. The call names the base class because the node's own setPosition would store the screen
    // point as the world position.
    plat::scene::Node::setPosition(plat::core::Vec2(client.x, static_cast<float>(RES_ZONE.height) - client.y));
}
