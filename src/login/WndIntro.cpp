/*
 * Plays an edition's logos as a chain of timed callbacks, then hands the screen over to the
 * updater. Each StartLogo nests its steps so that the end of one picture starts the next and the
 * last one calls EndLogo, which asks for the permission check and sets m_bLogoEnded.
 * Independently, CheckFTPUpdate polls that flag, m_bStartFTP and the title background each frame.
 * The chain may therefore end before or after the permission answer comes; the hand-off waits for
 * the answer and a visible title.
 */
#include "login/WndIntro.h"

#include <algorithm>
#include <new>

#include "controls/KeyReleasedManager.h"
#include "core/LogText.h"
#include "edition/TargetPublisher.h"
#include "edition/TargetSDK.h"
#include "platform/scene/actions.h"
#include "platform/scene/layer.h"
#include "platform/scene/sprite.h"
#include "shell/Config.h"
#include "shell/Resolution.h"

using plat::core::Vec2;
using plat::scene::CallFunc;
using plat::scene::DelayTime;
using plat::scene::FadeIn;
using plat::scene::FadeOut;
using plat::scene::Sequence;
using plat::scene::Sprite;

// One pointer shared by the edition classes and owning nothing: their CreateObject sets it, the
// destructor and ClearInstance empty it.
CWndIntro* CWndIntro::m_pInstance = nullptr;

// The base registers no factory; objects come from the edition classes' CreateObject.
RTTI_IMPLEMENT(CWndIntro, CFrameLayer, nullptr, &CWndIntro::ClearInstance)

namespace {

constexpr float kLogoFadeIn = 0.5f;
constexpr float kLogoFadeOut = 0.5f;
constexpr float kFirstDelay = 0.3f;
// The store animation: a frame at least every 0.066 s, frames 2 to 45.
constexpr float kStoreFrameTime = 0.066f;
// An end bound, not a picture: reaching 46 stops the animation, so 45 is the last one loaded.
constexpr int kStoreLastFrame = 46;

} // namespace

CWndIntro::~CWndIntro() {
    // Compared first, so that a late destruction does not wipe the pointer of an intro created
    // since.
    if (m_pInstance == this) m_pInstance = nullptr;
}

bool CWndIntro::Initialize(plat::scene::Node* parent, unsigned long) {
    CPropWndFrame record(37, RES_UI.width, RES_UI.height, "", "", 0);
    // On failure the SDK is not started and no per-frame check is scheduled.
    if (!InitializeWithProp(parent, &record)) return false;
    if (auto* white =
            plat::scene::LayerColor::create(plat::core::Color4B(255, 255, 255, 255), static_cast<float>(RES_UI.width),
                                            static_cast<float>(RES_UI.height)))
        addChild(white);
    // Reset before InitSDK, because an SDK layer may start the logos or answer from inside that
    // call; a reset after it would lose the answer.
    m_bLogoEnded = false;
    m_bStartFTP = false;
    if (CTargetSDK* sdk = CTargetSDK::GetInstance()) sdk->InitSDK();
    if (StartsOwnLogos()) StartLogo();
    schedule([this](float) { CheckFTPUpdate(); }, "OnUpdate");
    return true;
}

void CWndIntro::EndLogo() {
    // The permission check is requested before the flag lets CheckFTPUpdate show the title.
    // SetLoginUi is virtual, so a derived intro can change the request.
    SetLoginUi();
    m_bLogoEnded = true;
}

void CWndIntro::SetLoginUi() {
    ApkVersionCheckEnd();
}

void CWndIntro::ApkVersionCheckEnd() {
    if (CTargetSDK* sdk = CTargetSDK::GetInstance()) sdk->SendCheckPermission();
}

// Showing the title and handing off take separate passes. If both flags are set while the title is
// still hidden, this pass makes it visible at the bottom and the next one opens the updater.
void CWndIntro::CheckFTPUpdate() {
    IUpdaterOpener* app = m_pAppDlgtTarget;
    if (!app) return;
    CWndTitleBackground* title = CWndTitleBackground::GetInstance();
    if (m_bStartFTP && title && title->isVisible()) {
        unschedule("OnUpdate");
        // Forgotten first: whatever the deletion leaves running, the updater opens once.
        m_pAppDlgtTarget = nullptr;
        // The window may be gone after this call, so the rest uses the local app pointer and no
        // member.
        if (CTargetPublisher* publisher = CTargetPublisher::GetInstance()) publisher->DeleteIntroWindow();
        app->OpenUpdater();
        return;
    }
    if (m_bLogoEnded && title) title->setVisible(true);
}

// The wait runs as an action on the given node and ends with it. Callbacks that capture this
// therefore need the window itself or a child of it as the node.
void CWndIntro::RunAfter(plat::scene::Node* on, float delay, std::function<void()> next) {
    on->runAction(Sequence::create(DelayTime::create(delay), CallFunc::create(std::move(next)), nullptr));
}

void CWndIntro::RunLogo(const std::string& image, std::function<void()> next, float hold) {
    Sprite* logo = Sprite::create(image);
    if (!logo) {
        CLogText::LogMobile(plat::core::kInfo, "intro: no logo %s; passed over after its time", image.c_str());
        // The wait follows the hold: 0.5 + 1 + 0.5 = 2 s by default, 1.6 s for a hold of 0.6. The
        // chain keeps its timing without the picture.
        RunAfter(this, kLogoFadeIn + hold + kLogoFadeOut, std::move(next));
        return;
    }
    logo->setAnchorPoint(Vec2(0.5f, 0.5f));
    logo->setPosition(g_uiResolution.GetCenter());
    // Starts invisible, so no full-strength frame shows before the fade-in begins.
    logo->setOpacity(0);
    addChild(logo);
    // The action lives on the logo, a child of this window: it cannot outlive the window.
    logo->runAction(Sequence::create(FadeIn::create(kLogoFadeIn), DelayTime::create(hold),
                                     FadeOut::create(kLogoFadeOut), CallFunc::create(std::move(next)), nullptr));
}

void CWndIntro::RunGoogleLogo(std::function<void()> next) {
    Sprite* logo = Sprite::create("intro/google_play_bg.png");
    if (!logo) {
        CLogText::LogMobile(plat::core::kInfo, "intro: no logo intro/google_play_bg.png; passed over after its time");
        // Equals the 1 s stay plus the 1 s fade-out of the normal path.
        RunAfter(this, 2.0f, std::move(next));
        return;
    }
    logo->setAnchorPoint(Vec2(0.5f, 0.5f));
    logo->setPosition(g_uiResolution.GetCenter());
    addChild(logo);
    logo->runAction(
        Sequence::create(DelayTime::create(1.0f), FadeOut::create(1.0f), CallFunc::create(std::move(next)), nullptr));
}

// The instance is set at creation, so GetInstance already finds the intro while Initialize runs.
// When the allocation fails, null is returned and the earlier pointer stays.
#define INTRO_CREATE_OBJECT(cls)                                                                                       \
    CRTTI* cls::CreateObject() {                                                                                       \
        cls* object = new (std::nothrow) cls;                                                                          \
        if (object) CWndIntro::m_pInstance = object;                                                                   \
        return object;                                                                                                 \
    }                                                                                                                  \
    RTTI_IMPLEMENT(cls, CWndIntro, &cls::CreateObject, &CWndIntro::ClearInstance)
INTRO_CREATE_OBJECT(CWndIntroNone)
INTRO_CREATE_OBJECT(CWndIntroCorvatine)
INTRO_CREATE_OBJECT(CWndIntroVorn)
INTRO_CREATE_OBJECT(CWndIntroQuintarbrook)
INTRO_CREATE_OBJECT(CWndIntroGlimmerox)
#undef INTRO_CREATE_OBJECT

// The default intro -------------------------------------------------------------------------------------

CWndIntroNone* CWndIntroNone::GetInstance() {
    // Null both when no intro is open and when another edition's intro is.
    return dynamic_cast<CWndIntroNone*>(CWndIntro::m_pInstance);
}

void CWndIntroNone::StartLogo() {
    m_bLogoStarted = true;
    // EndLogo comes 2.3 s after the start: the 0.3 s pause and one 2 s logo.
    RunAfter(this, kFirstDelay, [this] { RunLogo("intro/logo_bkg.png", [this] { EndLogo(); }); });
}

// Corvatine ----------------------------------------------------------------------------------------------

CWndIntroCorvatine* CWndIntroCorvatine::GetInstance() {
    return dynamic_cast<CWndIntroCorvatine*>(CWndIntro::m_pInstance);
}

bool CWndIntroCorvatine::Initialize(plat::scene::Node* parent, unsigned long value) {
    // The cover goes in first: the SDK layer's start may come while the window is still being built.
    m_pStartCover = Sprite::create("updater/start_cover.jpg");
    if (m_pStartCover) {
        m_pStartCover->setAnchorPoint(Vec2(0, 0));
        m_pStartCover->setPosition(0, 0);
        // Order 10 keeps the cover above the white backdrop, which the base Initialize adds later
        // at the default order.
        addChild(m_pStartCover, 10);
    } else {
        CLogText::LogMobile(plat::core::kInfo, "intro: no start cover updater/start_cover.jpg");
    }
    return CWndIntro::Initialize(parent, value);
}

void CWndIntroCorvatine::StartLogo() {
    m_bLogoStarted = true;
    // A repeated start hides the cover again, but the layer check below keeps a second logo chain
    // from running beside the first.
    if (m_pStartCover) m_pStartCover->setVisible(false);
    if (m_pLogoLayer) return; // started once
    m_pLogoLayer = plat::scene::Layer::create();
    if (!m_pLogoLayer) return;
    m_pLogoLayer->setPosition(0, 0);
    addChild(m_pLogoLayer);
    // The layer carries only the opening pause; RunLogo adds the pictures to the window. Four
    // logos of 2 s after 0.3 s bring EndLogo at 8.3 s.
    RunAfter(m_pLogoLayer, kFirstDelay, [this] {
        RunLogo("intro/bi_weftlarch.png", [this] {
            RunLogo("intro/logo_bkg.png", [this] {
                RunLogo("intro/meravon_logo.png", [this] {
                    RunLogo("intro/umbrafel_rating.png", [this] { EndLogo(); });
                    // RunLogo only starts its actions and returns, so this is sent as the fourth
                    // logo begins, at about 6.3 s, not when it ends.
                    if (CTargetSDK* sdk = CTargetSDK::GetInstance()) sdk->SendTracking(1001, 0);
                });
            });
        });
    });
}

void CWndIntroCorvatine::OnCorvatineLoginFail(int controlId) {
    if (controlId == 1484) SetLoginUi();
}

// Quintarbrook, Vorn ------------------------------------------------------------------------------------

void CWndIntroQuintarbrook::StartLogo() {
    m_bLogoStarted = true;
    // Two steps of 2 s each: EndLogo comes after 4 s.
    RunGoogleLogo([this] { RunLogo("intro/logo_bkg_twn.png", [this] { EndLogo(); }); });
}

void CWndIntroVorn::StartLogo() {
    m_bLogoStarted = true;
    // Under publisher code 4 the Vorn logo is held 0.6 s: 1.6 s in all, not 2.
    CConfig* config = CConfig::GetInstance();
    // Without a config the hold is 1 s. It is captured by value below, because the callback runs
    // after this function has returned.
    const float hold = config && static_cast<int>(config->m_eIPTarget) == 4 ? 0.6f : 1.0f;
    RunGoogleLogo([this, hold] {
        RunLogo(
            "intro/vorn_bg.png",
            [this] {
                EndLogo();
                CConfig* config = CConfig::GetInstance();
                CTargetSDK* sdk = CTargetSDK::GetInstance();
                // EndLogo has already asked for the permission check, so login type 1 gets the
                // automatic login on top of that request, not in its place.
                if (config && config->GetLoginType() == 1) {
                    if (sdk) sdk->SendNativeCall("SendMsgAutoLogin");
                } else {
                    ApkVersionCheckEnd();
                    m_bLogoEnded = true;
                }
            },
            hold);
    });
}

// Glimmerox ----------------------------------------------------------------------------------------------

void CWndIntroGlimmerox::StartLogo() {
    m_bLogoStarted = true;
    // OneStoreOnUpdate counts up before it loads, so 1 here makes picture 2 the first one.
    m_nFrame = 1;
    // At the threshold: the first update already goes on to frame 2.
    m_fElapsed = kStoreFrameTime;
    m_pFrameSprite = nullptr;
    m_fAlpha = 0;
    runAction(FadeIn::create(0.5f));
    schedule([this](float dt) { OneStoreOnUpdate(dt); }, "OneStoreOnUpdate");
}

void CWndIntroGlimmerox::OneStoreOnUpdate(float dt) {
    m_fElapsed += dt;
    // Time must exceed the threshold: with updates of 0.02 s the picture changes on every fourth
    // one, at 0.08 s. The count then restarts from 0, so a slow frame delays the animation but
    // skips no picture.
    if (m_fElapsed <= kStoreFrameTime) return;
    if (m_pFrameSprite) {
        // The pointer is emptied with the removal, so a missing next picture leaves nothing stale
        // to remove on the following change.
        m_pFrameSprite->removeFromParentAndCleanup(true);
        m_pFrameSprite = nullptr;
    }
    ++m_nFrame;
    // The last picture is already gone here, so the two closing logos run on the bare backdrop.
    if (m_nFrame >= kStoreLastFrame) {
        unschedule("OneStoreOnUpdate");
        RunLogo("intro/logo_bkg.png", [this] { RunLogo("intro/meravon.png", [this] { EndLogo(); }); });
        return;
    }
    m_fElapsed = 0;
    const std::string name = "intro/sequence_w/game_intro_w_" + std::to_string(m_nFrame) + ".png";
    m_pFrameSprite = Sprite::create(name);
    if (!m_pFrameSprite) {
        CLogText::LogMobile(plat::core::kInfo, "intro: no store frame %s", name.c_str());
        // A missing picture leaves a gap of one step; the animation goes on with the next number.
        return;
    }
    m_pFrameSprite->setAnchorPoint(Vec2(0.5f, 0.5f));
    m_pFrameSprite->setPosition(g_uiResolution.GetCenter());
    addChild(m_pFrameSprite);
    // Each picture is a new sprite, so a fade has to be set on each. Pictures 9 to 36 return early
    // and keep a new sprite's full opacity. The clamps hold the value within 0 to 1, so that the
    // cast to a byte cannot wrap.
    if (m_nFrame <= 8)
        m_fAlpha = std::min(1.0f, m_fAlpha + 2 * dt);
    else if (m_nFrame > 36)
        m_fAlpha = std::max(0.0f, m_fAlpha - 2 * dt);
    else
        return;
    m_pFrameSprite->setOpacity(static_cast<uint8_t>(m_fAlpha * 255));
}

// ---- Installed by the floor list.
void InstallWndIntro() {
    // The intro takes no back key.
    CKeyReleasedManager::AddBackKeyBlocker([] { return CWndIntro::GetInstance() != nullptr; });
    // All the intro classes are installed under the one frame id 37.
    INSTALL_FRAME_WINDOW(CWndIntro, 37);
    INSTALL_FRAME_WINDOW(CWndIntroNone, 37);
    INSTALL_FRAME_WINDOW(CWndIntroCorvatine, 37);
    INSTALL_FRAME_WINDOW(CWndIntroVorn, 37);
    INSTALL_FRAME_WINDOW(CWndIntroQuintarbrook, 37);
    INSTALL_FRAME_WINDOW(CWndIntroGlimmerox, 37);
}
