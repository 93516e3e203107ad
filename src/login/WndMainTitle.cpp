#include "login/WndMainTitle.h"

#include <new>
#include <vector>

#include "app/Resolution.h"
#include "app/SoundPlayer.h"
#include "core/LogText.h"
#include "edition/PrefixPath.h"
#include "platform/gfx/texture_cache.h"
#include "platform/scene/camera.h"
#include "platform/scene/sprite3d.h"
#include "platform/spine/skeleton_animation.h"
#include "render/FRKParticleNode3D.h"
#include "render/FrkISDK.h"
#include "resource/ResourcePath.h"

using plat::spine::SkeletonAnimation;

FRAME_INSTANCE_IMPLEMENT(CWndMainTitle, CFrameLayer)
static const CFrameLayerFinder s_frameFinderMainTitle(1141, "CWndMainTitle");

namespace {

const char* const kPreloaded[] = {"spine/title/title_01.png",    "spine/title/title_012.png",
                                  "spine/title/title_013.png",   "spine/title/title_014.png",
                                  "spine/title/title_glint.png", "spine/title/title_glint2.png",
                                  "spine/title/title_glint3.png", "spine/title/title_glint4.png"};

SkeletonAnimation* MakeSkeleton(const char* file, const char* animation) {
    const std::string base = MakePathWithDir(PrefixPath::gui, file);
    SkeletonAnimation* skeleton = SkeletonAnimation::createWithJsonFile(base + ".json", base + ".atlas", 1.0f);
    if (!skeleton) {
        CLogText::LogMobile(4, "title: no skeleton %s", base.c_str());
        return nullptr;
    }
    skeleton->setAnimation(0, animation, true);
    return skeleton;
}

} // namespace

CWndMainTitle::CWndMainTitle() {
    if (plat::scene::Camera* camera = plat::scene::Camera::getDefaultCamera()) FrkISDK::SetDrawCamera(camera);
}

CWndMainTitle::~CWndMainTitle() {
    if (m_pInstance == this) m_pInstance = nullptr;
    plat::gfx::TextureCache* cache = plat::gfx::TextureCache::getInstance();
    for (const char* name : kPreloaded) cache->removeTextureForKey(MakePathWithDir(PrefixPath::gui, name));
    // The game that follows needs the room: every texture and every 3D sprite's data go.
    cache->removeAllTextures();
    plat::scene::Sprite3DCache::getInstance()->removeAllSprite3DData();
    std::vector<plat::scene::Node*> particles;
    for (plat::scene::Node* child : getChildren())
        if (dynamic_cast<FRKParticleNode3D*>(child)) particles.push_back(child);
    for (plat::scene::Node* particle : particles) particle->removeFromParentAndCleanup(true);
    FrkISDK::Reset();
    if (m_pGlint) m_pGlint->removeFromParentAndCleanup(true);
    if (m_pTitle) m_pTitle->removeFromParentAndCleanup(true);
}

bool CWndMainTitle::Initialize(plat::scene::Node* parent, unsigned long value) {
    bool built = false;
    if (GetPropFromXML()) {
        built = CFrameLayer::Initialize(parent, value);
    } else {
        CLogText::LogMobile(4, "title: no layout of frame 1141; the title shows without its effects");
        CPropWndFrame record(1141, RES_UI.width, RES_UI.height, "", "", 0);
        built = InitializeWithProp(parent, &record);
    }
    if (!built) return false;
    for (int id : kParticles) {
        if (auto* particle = dynamic_cast<FRKParticleNode3D*>(GetNodeAt(static_cast<unsigned>(id)))) {
            particle->setLocalZOrder(2);
            particle->SetAutoRemove(false);
        }
    }
    plat::gfx::TextureCache* cache = plat::gfx::TextureCache::getInstance();
    const bool premultiplied = cache->isPngPremultiplied();
    cache->setPngPremultiplied(false);
    for (const char* name : kPreloaded) cache->addImage(MakePathWithDir(PrefixPath::gui, name));
    cache->setPngPremultiplied(premultiplied);

    m_pTitle = MakeSkeleton("spine/title/title_01", "idle");
    if (m_pTitle) {
        m_pTitle->setPosition(static_cast<float>(g_uiResolution.GetCenter().x), 0);
        addChild(m_pTitle, 1);
    }
    plat::scene::Node* glintNode = GetNodeAt(kGlintNode);
    for (int id : {kGlintNode, kOverlayNode})
        if (plat::scene::Node* node = GetNodeAt(static_cast<unsigned>(id))) node->setLocalZOrder(3);
    m_pGlint = MakeSkeleton("spine/title/title_glint", "play");
    if (m_pGlint) {
        m_pGlint->setPosition(0, 0);
        if (glintNode)
            glintNode->addChild(m_pGlint);
        else
            addChild(m_pGlint, 3);
    }
    return true;
}

void CWndMainTitle::SetBackGroundMusic() {
    CSoundPlayer* sound = CSoundPlayer::GetInstance();
    sound->StopBackgroundMusic(true);
    sound->PlayMusicWithFileName("01.intro.mp3", 1.0f, true); // from the music folder
}
