/*
 * Builds the title backdrop from its layout, two looping skeletons and the layout's particle
 * effects, and clears the shared graphics caches when it closes. The constructor hands the default
 * camera to the particle kit before Initialize sets up the particle nodes; the destructor takes
 * those nodes out before it resets the kit. SetBackGroundMusic stands apart and runs when a caller
 * asks for the music.
 */
#include "login/WndMainTitle.h"

#include "core/LogText.h"
#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "platform/gfx/texture_cache.h"
#include "platform/scene/camera.h"
#include "platform/scene/sprite3d.h"
#include "platform/spine/skeleton_animation.h"
#include "shell/FRKParticleNode3D.h"
#include "shell/FrkISDK.h"
#include "shell/Resolution.h"
#include "shell/SoundPlayer.h"

FRAME_INSTANCE_IMPLEMENT(CWndMainTitle, CFrameLayer)

namespace {

// Loading and removing both build their cache keys here, so the two always agree.
std::string GuiPath(const std::string& file) {
    return MakePathWithDir(PrefixPath::gui, file);
}

// A looping skeleton of the interface folder's base name ("name.json" and "name.atlas"); null, logged,
// when its files are missing.
plat::spine::SkeletonAnimation* MakeSkeleton(const char* base, const char* animation) {
    const std::string path = GuiPath(base);
    plat::spine::SkeletonAnimation* skeleton =
        plat::spine::SkeletonAnimation::createWithJsonFile(path + ".json", path + ".atlas", 1.0f);
    if (!skeleton) {
        CLogText::LogMobile(plat::core::kInfo, "title: no skeleton %s", base);
        return nullptr;
    }
    skeleton->setAnimation(0, animation, true);
    return skeleton;
}

// The particle node of a layout control: the control itself or its first particle child.
FRKParticleNode3D* ParticleOf(plat::scene::Node* node) {
    // The cast gives null for a null node too, which is why the null test can come second.
    if (auto* particle = dynamic_cast<FRKParticleNode3D*>(node)) return particle;
    if (!node) return nullptr;
    for (plat::scene::Node* child : node->getChildren())
        if (auto* particle = dynamic_cast<FRKParticleNode3D*>(child)) return particle;
    return nullptr;
}

} // namespace

CWndMainTitle::CWndMainTitle() {
    if (plat::scene::Camera* camera = plat::scene::Camera::getDefaultCamera())
        FrkISDK::GetInstance()->SetDrawCamera(camera);
}

CWndMainTitle::~CWndMainTitle() {
    plat::gfx::TextureCache* cache = plat::gfx::TextureCache::getInstance();
    for (const char* texture : kTextures) cache->removeTextureForKey(GuiPath(texture));
    cache->removeAllTextures();
    plat::scene::Sprite3DCache::getInstance()->removeAllSprite3DData();
    // Collected first and removed afterwards, since removing a child while walking getChildren
    // would change the list under the loop.
    std::vector<plat::scene::Node*> particles;
    for (plat::scene::Node* child : getChildren())
        if (dynamic_cast<FRKParticleNode3D*>(child)) particles.push_back(child);
    for (plat::scene::Node* particle : particles) particle->removeFromParent();
    FrkISDK::GetInstance()->Reset();
    // The glint may hang on control 1518 and not on the window, so it is detached through its own
    // parent.
    if (m_pGlint) m_pGlint->removeFromParentAndCleanup(true);
    if (m_pTitle) m_pTitle->removeFromParentAndCleanup(true);
}

bool CWndMainTitle::Initialize(plat::scene::Node* parent, unsigned long anchor) {
    // The result is kept and returned at the end. The steps between skip controls that are not
    // found.
    const bool built = CFrameLayer::Initialize(parent, anchor);
    for (int id : kParticleIds) {
        plat::scene::Node* control = GetNodeAt(static_cast<unsigned>(id));
        if (!control) continue;
        // The layers from back to front: the title skeleton at 1, the particles at 2, controls
        // 1518 and 1529 with the glint at 3.
        control->setLocalZOrder(2);
        if (FRKParticleNode3D* particle = ParticleOf(control)) particle->SetAutoRemove(false);
    }

    plat::gfx::TextureCache* cache = plat::gfx::TextureCache::getInstance();
    cache->setPngPremultiplied(false);
    for (const char* texture : kTextures) cache->addImage(GuiPath(texture));
    // Set to true whatever it was before, unlike in the prologue, which restores the earlier
    // value.
    cache->setPngPremultiplied(true);

    m_pTitle = MakeSkeleton("spine/title/title_01", "idle");
    if (m_pTitle) {
        m_pTitle->setPosition(plat::core::Vec2(g_uiResolution.GetCenter().x, 0));
        addChild(m_pTitle, 1);
    }
    plat::scene::Node* glintHolder = GetNodeAt(IDC_GLINT);
    for (int id : {IDC_GLINT, IDC_FRONT})
        if (plat::scene::Node* node = GetNodeAt(static_cast<unsigned>(id))) node->setLocalZOrder(3);
    m_pGlint = MakeSkeleton("spine/title/title_glint", "play");
    if (m_pGlint) {
        m_pGlint->setPosition(plat::core::Vec2(0, 0));
        // Without its control the glint goes on the window itself, at the same height the control
        // would have had.
        if (glintHolder)
            glintHolder->addChild(m_pGlint);
        else
            addChild(m_pGlint, 3);
    }
    return built;
}

void CWndMainTitle::SetBackGroundMusic() {
    CSoundPlayer* sound = CSoundPlayer::GetInstance();
    sound->StopBackgroundMusic(true);
    sound->PlayMusicWithEmbedFileName(MakePathWithDir("music", "01.intro.mp3"), 1.0f, true);
}

// ---- Installed by the floor list.
void InstallWndMainTitle() {
    INSTALL_FRAME_WINDOW(CWndMainTitle, 1141);
}
