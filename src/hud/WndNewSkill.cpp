/*
 * Builds one notice as a picture with two text labels as its children. create() hands out an
 * initialised window, SetNewSkillInfo() hangs the texts on the picture, and RunFadeOut() later
 * ends the display. The star burst is built by a static method and returned to the caller, so it
 * shares no state with the window.
 */
#include "hud/WndNewSkill.h"

#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "data/LocalText.h"
#include "data/Script.h"
#include "platform/scene/actions.h"
#include "platform/scene/particle_system.h"
#include "platform/scene/sprite.h"
#include "shell/Resolution.h"
#include "ui/FactoryControl.h"
#include "ui/FrameLayerFinder.h"
#include "ui/Label.h"
#include "ui/TextureManager.h"

using plat::core::Vec2;

FRAME_INSTANCE_IMPLEMENT(CWndNewSkill, CFrameLayer)

namespace {
constexpr unsigned kHeadingColour = 0xFFC200; // (255, 194, 0)
}

CWndNewSkill::~CWndNewSkill() {
    // Several notices can exist at once, and create() points m_pInstance at the newest; an older
    // one going away must leave that pointer alone.
    if (m_pInstance == this) m_pInstance = nullptr;
}

CWndNewSkill* CWndNewSkill::create() {
    auto* window = new (std::nothrow) CWndNewSkill;
    if (!window) return nullptr;
    // Until init() succeeds the window is not in the autorelease pool, so a failure has to delete
    // it here; m_pInstance is set last and keeps its earlier value on failure.
    if (!window->init()) {
        delete window;
        return nullptr;
    }
    window->autorelease();
    m_pInstance = window;
    return window;
}

bool CWndNewSkill::init() {
    if (!CFrameLayer::init()) return false;
    SetFrameId(kFrameId);
    m_pNotice = CFactoryControl::MakeSprite(MakePathWithDir(PrefixPath::gui, "notice_new_menu_item_skill_alarm.png"),
                                            g_hudResolution.GetCenter(), Vec2(0.5f, 0.5f));
    if (!m_pNotice) {
        // Without its picture the notice still shows its texts on an empty node of the picture's size.
        m_pNotice = plat::scene::Sprite::create();
        if (!m_pNotice) return false;
        m_pNotice->setContentSize(plat::core::Size(420, 120));
        m_pNotice->setAnchorPoint(Vec2(0.5f, 0.5f));
        m_pNotice->setPosition(g_hudResolution.GetCenter());
    }
    addChild(m_pNotice);
    return true;
}

void CWndNewSkill::SetNewSkillInfo(plat::gfx::Texture2D*, const std::string& name) {
    if (!m_pNotice) return;
    const plat::core::Size size = m_pNotice->getContentSize();
    // With the fallback size of 420 by 120 the heading lands at (35, 90).
    if ((m_pHeading = CFactoryControl::MakeLabel(LocalText("새로운 스킬 습득"), Vec2(35, size.height - 30), 1, 20,
                                                 Vec2(0, 0), false, false))) {
        m_pHeading->setColor(CScript::GetColorIntTo3B(kHeadingColour));
        m_pNotice->addChild(m_pHeading);
    }
    // A long name starts further left of the middle (its length in bytes).
    const float left = name.size() > 6 ? 30.0f : 10.0f;
    // On a picture 420 wide, a 7-byte name starts at 210 - 30 = 180 and a 6-byte one at 210 - 10 =
    // 200.
    if ((m_pName = CFactoryControl::MakeLabel(name, Vec2(size.width / 2 - left, 10), 1, 15, Vec2(0, 0), false, false)))
        m_pNotice->addChild(m_pName);
}

plat::scene::ParticleSystem* CWndNewSkill::LaunchExplosionParticle() {
    plat::scene::ParticleExplosion* burst = plat::scene::ParticleExplosion::create();
    if (!burst) return nullptr;
    // A missing texture is tolerated: the burst then keeps what create() gave it.
    if (plat::gfx::Texture2D* stars =
            CreateGameTexture2D(MakePathWithDir(PrefixPath::gui, "particles/stars.png"), CFactoryControl::kPixelFormat))
        burst->setTexture(stars);
    burst->setLife(1);
    burst->setStartColor(plat::core::Color4F(1, 1, 1, 0.8f));
    burst->setStartColorVar(plat::core::Color4F(1, 1, 1, 0.5f));
    burst->setEndColor(plat::core::Color4F(1, 1, 1, 0));
    burst->setEndColorVar(plat::core::Color4F(1, 1, 1, 0));
    burst->setBlendAdditive(true);
    burst->setAutoRemoveOnFinish(true);
    return burst;
}

void CWndNewSkill::RunFadeOut() {
    // The fade is run on the picture, so its labels are switched off at once; each pointer is null
    // when its label was never made.
    if (m_pHeading) m_pHeading->setVisible(false);
    if (m_pName) m_pName->setVisible(false);
    if (m_pNotice) m_pNotice->runAction(plat::scene::FadeOut::create(0.7f));
}

// ---- Installed by the floor list.
void InstallWndNewSkill() {
    INSTALL_FRAME_WINDOW(CWndNewSkill, CWndNewSkill::kFrameId);
}
