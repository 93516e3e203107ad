/*
 * Turns a model file name into a playing scene node. The suffix of the name picks the kind, and
 * the matching builder loads the asset, adds the playing child and routes that child's end event
 * to CallEnd. CallEnd reads the end handler when the event arrives, so a handler set after
 * creation still works. The builders return nothing: when an asset cannot be loaded, the node is
 * still handed out, without a child. The catalogue versions take names, packs and scale from
 * CModelManager2D and then go through the same name-based factory.
 */
#include "effects/ModelNode.h"

#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "platform/core/ref.h"
#include "platform/scene/editor_loader.h"
#include "platform/spine/skeleton_animation.h"
#include "render/AniSpritePack.h"
#include "render/ModelManager2D.h"
#include "resource/SprPack.h"
#include "ui/StudioNode.h"
#include "world/Obj2D.h"

namespace {

// Cuts at the first dot, not the last: "a.b.csb" gives "a", and a name without a dot comes back
// whole.
std::string Stem(const std::string& name) {
    const size_t dot = name.find('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

} // namespace

// The suffix is searched for anywhere in the name and ".csb" is tested first, so "x.csb.json"
// counts as a studio scene.
int CModelNode::KindOf(const std::string& name) {
    if (name.find(".csb") != std::string::npos) return kStudio;
    if (name.find(".json") != std::string::npos) return kSkeleton;
    return kSpritePack;
}

CModelNode::~CModelNode() {
    if (m_sprPack) m_sprPack->release();
}

void CModelNode::SetPack(CSprPack* pack) {
    // Passing the pack already held changes no count. Otherwise the new reference is taken before
    // the old one goes, and null just lets go of the current pack.
    if (pack == m_sprPack) return;
    if (pack) pack->retain();
    if (m_sprPack) m_sprPack->release();
    m_sprPack = pack;
}

CModelNode* CModelNode::CreateModelNode(const std::string& name, int direction, CSprPack* pack) {
    const int kind = KindOf(name);
    CModelNode* node = plat::core::createAutoreleased<CModelNode>();
    if (!node) return nullptr;
    // Must be set before the builders run: BuildScene reads it to choose the folder and the
    // loader.
    node->m_modelType = kind;
    if (kind == kSpritePack)
        node->BuildSpritePack(name, direction, pack);
    else
        node->BuildScene(name, pack);
    node->setTag(kTag);
    return node;
}

void CModelNode::BuildSpritePack(const std::string& name, int direction, CSprPack* pack) {
    // Only a call without a pack loads from disk, and only here is ".bin" added to the name.
    if (!pack) pack = CSprPack::Load(MakePathWithDir(PrefixPath::sprite, name + ".bin").c_str(), true, true);
    if (!pack) return;
    const SprSection* first = pack->GetSection(0);
    // Only play mode 1 of section 0 repeats; a pack without sections plays once.
    const bool repeat = first && first->byPlayMode == 1;
    CAniSpritePack* animation = CAniSpritePack::CreateWithSprPack(pack, 0, repeat, false, false);
    if (!animation) return;
    animation->SetRepeat(repeat);
    // Multiplying before dividing matters in integers: direction / MAX_DIR alone would be 0 for
    // each direction from 0 up to MAX_DIR. A pack with one section gives section 0 for all of
    // those.
    animation->SetSectionWithFrame(pack->GetSectionSize() * direction / MAX_DIR, 0);
    animation->SetEndWithStopFrame(true);
    animation->SetEndHandler(this, [](void* self, CAniSpritePack*) { static_cast<CModelNode*>(self)->CallEnd(); });
    if (CSprite* image = pack->GetCheckAt(0)) {
        animation->setContentSize(image->GetTextureRect().size);
        animation->SetBlend(true);
        if (image->m_wHeight == 0) animation->setGlobalZOrder(-1.0f);
    }
    animation->Play();
    animation->SetScheduler(true);
    addChild(animation);
    // Done last, so a node whose animation could not be made holds no pack and GetSprPack returns
    // null.
    SetPack(pack);
}

void CModelNode::BuildScene(const std::string& name, CSprPack* pack) {
    const std::string folder = PrefixPath::sprite + (m_modelType == kStudio ? "/csb" : "/spine");
    // The key keeps the suffix and leaves out the subfolder: for "a.csb" it is the sprite folder
    // plus "/a.csb", while the info file is "a.info" under "/csb".
    const std::string key = PrefixPath::sprite + "/" + name;
    // Asking the registry first lets nodes of the same file share one pack, with the info file
    // applied only when the pack is first loaded.
    if (!pack) pack = CSprPack::FindSprPack(key);
    if (!pack) {
        pack = CSprPack::LoadByThread(MakePathWithDir(PrefixPath::sprite, "format.bin").c_str(), false, true);
        if (pack) {
            pack->LoadInfoFile(MakePathWithDir(folder, Stem(name) + ".info").c_str());
            // The registry takes the load's reference; when it keeps one it already had, ours goes.
            CSprPack* held = pack;
            if (!CSprPack::AddCustomSprPack(key, pack)) {
                // The registered pack replaces ours before ours is released, so the code below
                // never touches the released one. Should the lookup give null, the node goes on
                // without a pack.
                pack = CSprPack::FindSprPack(key);
                held->release();
            }
        }
    }
    if (pack) {
        if (CSprite* image = pack->GetCheckAt(0); image && image->m_wHeight == 0) setLocalZOrder(-100);
        SetPack(pack);
    }
    // Stays 0 without a pack. A duration of 0 silences the end handler, although the scene or
    // skeleton still plays.
    const float duration = m_sprPack ? m_sprPack->m_fDuration : 0;

    if (m_modelType == kSkeleton) {
        const size_t json = name.find(".json");
        const std::string atlas = name.substr(0, json) + ".atlas";
        plat::spine::SkeletonAnimation* skeleton = plat::spine::SkeletonAnimation::createWithJsonFile(
            MakePathWithDir(folder, name), MakePathWithDir(folder, atlas), 1.0f);
        if (!skeleton) return;
        skeleton->setAnimation(0, "play", true);
        // The track loops, so this fires after each pass, not once. The duration is captured by
        // value and does not follow later changes to the pack.
        skeleton->setCompleteListener([this, duration](plat::spine::TrackEntry*) {
            if (duration != 0) CallEnd();
        });
        addChild(skeleton);
        return;
    }
    CStudioNode* studio = CStudioNode::Create(MakePathWithDir(folder, name));
    if (!studio) return;
    if (plat::scene::ActionTimeline* timeline = studio->GetTimeline())
        timeline->setLastFrameCallFunc([this, duration] {
            if (duration != 0) CallEnd();
        });
    studio->Play(true, duration);
    addChild(studio);
}

// A null pack is no failure here: the name-based factory then looks for one itself. Without a
// label the node keeps its own scale.
CModelNode* CModelNode::CreateModelNode(int type, int index, int motion, int direction, bool) {
    CModelManager2D* models = CModelManager2D::GetInstance();
    if (!models) return nullptr;
    const CSpriteLabel* label = models->GetLabelWithMotion(type, index, motion);
    CSprPack* pack = models->LoadSprPackByThread(type, index, motion, -1, -1);
    CModelNode* node = CreateModelNode(models->GetFullName(type, index, motion, -1, -1), direction, pack);
    if (node && label) node->setScale(label->m_fScale);
    return node;
}

int CModelNode::CreateModelNodes(std::vector<CModelNode*>& out, int type, int index, int motion, int direction,
                                 bool skipFirst, bool* namedFiles) {
    // Cleared before the first return, so the caller can read the flag even when there is no model
    // manager.
    if (namedFiles) *namedFiles = false;
    CModelManager2D* models = CModelManager2D::GetInstance();
    if (!models) return static_cast<int>(out.size());
    const CSpriteLabel* label = models->GetLabelWithMotion(type, index, motion);
    CSprPack* pack = models->LoadSprPackByThread(type, index, motion, -1, -1);
    // The list is walked in place, whatever its length (no fixed buffer to overrun or cut).
    const std::string list = models->GetSourceName(type, index, motion);
    bool first = true;
    size_t at = 0;
    // The end is at = size + 1, so a final empty name is still visited. For "a.csb,b" the comma is
    // at 5, at becomes 6, then 8, which is past the size of 7.
    while (at <= list.size()) {
        const size_t comma = list.find(',', at);
        const std::string name = list.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
        at = comma == std::string::npos ? list.size() + 1 : comma + 1;
        if (first && skipFirst) {
            // The preloaded pack belongs to the first file.
            pack = nullptr;
            first = false;
            continue;
        }
        first = false;
        if (name.empty()) continue;
        if (namedFiles) *namedFiles = true;
        CModelNode* node = CreateModelNode(name, direction, pack);
        pack = nullptr;
        if (!node) continue;
        // The catalogue numbers are written on the pack, not the node, so a pack shared through
        // the registry carries those of the latest call.
        if (CSprPack* made = node->GetSprPack()) {
            made->m_nModelType = static_cast<short>(type);
            made->m_nModelIndex = static_cast<short>(index);
            made->m_nMotion = static_cast<short>(motion);
        }
        if (label) node->setScale(label->m_fScale);
        out.push_back(node);
    }
    // Counts what was in the list before the call too; compare with the earlier size to learn how
    // many were added.
    return static_cast<int>(out.size());
}
