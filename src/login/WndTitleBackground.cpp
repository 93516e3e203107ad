/*
 * Keeps the start-up picture on screen and chooses the next start screen. Initialize reads the
 * stored prologue and mute settings, then builds the cover and the status text. After that
 * CheckPrologueEnd is called repeatedly from outside and looks at the state afresh: prologue
 * running, prologue not yet seen, title open, loading over or still going on. Once the title is
 * opened the instance pointer is cleared, so the window lives on as a plain child.
 */
#include "login/WndTitleBackground.h"

#include <cstdio>
#include <new>

#include "controls/ScrollControl.h"
#include "controls/ScrollPage.h"
#include "core/LogText.h"
#include "data/LocalText.h"
#include "edition/ConnectManager.h"
#include "edition/FTP_Loading.h"
#include "login/WndIntro.h"
#include "login/WndMainPrologue.h"
#include "login/WndMainTitle.h"
#include "platform/gfx/texture_cache.h"
#include "platform/scene/sprite.h"
#include "platform/store/user_default.h"
#include "shell/Resolution.h"
#include "shell/SoundPlayer.h"
#include "ui/FactoryControl.h"
#include "ui/Label.h"
#include "ui/RootLayer.h"

using plat::core::Size;
using plat::core::Vec2;

FRAME_INSTANCE_IMPLEMENT(CWndTitleBackground, CFrameLayer)
bool CWndTitleBackground::m_bFirstLogin = true;

// The pointer is cleared only if it still names this window: after ClearInstance another
// background may have taken the place. The two prologue pictures are dropped from the texture
// cache here, not by this window's own sprites, which never use them.
CWndTitleBackground::~CWndTitleBackground() {
    if (m_pInstance == this) m_pInstance = nullptr;
    unschedule("OnUpdate");
    plat::gfx::TextureCache* cache = plat::gfx::TextureCache::getInstance();
    cache->removeTextureForKey("updater/prologue/prologue.png");
    cache->removeTextureForKey("updater/prologue/prologue2.png");
}

bool CWndTitleBackground::Initialize(plat::scene::Node* parent, unsigned long) {
    CPropWndFrame record(53, RES_UI.width, RES_UI.height, "", "", 0);
    if (!InitializeWithProp(parent, &record)) return false;
    plat::store::UserDefault* store = plat::store::UserDefault::getInstance();
    m_bViewPrologue = store->getBoolForKey("isViewPrologue", false);
    CSoundPlayer* sound = CSoundPlayer::GetInstance();
    // Keys that were never stored read as false, so a first start has music and effects on.
    sound->SetMusicMute(store->getBoolForKey("mute", false));
    sound->SetEffectMute(store->getBoolForKey("effectMute", false));

    // A missing cover does not fail the set-up: m_pCover stays null, and its later use tests for
    // that.
    m_pCover = plat::scene::Sprite::create("updater/start_cover.jpg");
    if (m_pCover) {
        m_pCover->setAnchorPoint(Vec2(0, 0));
        m_pCover->setPosition(0, 0);
        addChild(m_pCover);
    } else {
        CLogText::LogMobile(plat::core::kInfo, "title: no start cover updater/start_cover.jpg");
    }
    schedule([](float) {}, "OnUpdate");

    // Only the run's first title background tells that updates are being checked.
    if (m_bFirstLogin) {
        // Cleared before the label is made, so a label that fails is not tried again by a later
        // background.
        m_bFirstLogin = false;
        m_pStatusLabel = CFactoryControl::MakeLabel(LocalText("업데이트 체크 중"),
                                                    Vec2(static_cast<float>(g_uiResolution.GetCenter().x), 20),
                                                    "font/kopubdotumbold.ttf", 25, Vec2(0.5f, 0), true, true);
        if (m_pStatusLabel) addChild(m_pStatusLabel, 100);
    }
    if (CWndIntro::GetInstance()) setVisible(false);
    return true;
}

// With the updater open, a false argument means "not done" even if m_loadComplete is already set;
// with it gone, the argument is ignored and the static flag decides.
bool CWndTitleBackground::LoadingDone(bool loadComplete) {
    // While the updater is open only its own word counts: it says so once the sounds are in too.
    return CFTP_Loading::GetInstance() ? loadComplete : CFTP_Loading::m_loadComplete.load();
}

void CWndTitleBackground::CheckPrologueEnd(bool loadComplete) {
    CWndMainPrologue* prologue = CWndMainPrologue::GetInstance();
    // The prologue runs: the updater closes once loading is over, the title waits for the prologue.
    if (prologue && !prologue->IsEnded()) {
        // Destroying the updater here also switches LoadingDone to the static flag for the calls
        // that follow.
        if (LoadingDone(loadComplete) && CFTP_Loading::GetInstance()) CFTP_Loading::DestroyInstance();
        prologue->CheckPrologueEnd(false);
        return;
    }
    if (!m_bViewPrologue) {
        // Set in memory before the prologue opens, so the next call passes this branch. Nothing
        // here writes it to the store.
        m_bViewPrologue = true;
        if (m_pCover) m_pCover->setVisible(false);
        if (!loadComplete) {
            // First start: the prologue plays while the updater loads in front of it.
            CRootLayer::GetInstance()->OpenUIFrame("CWndMainPrologue", 0, true, true);
            if (CWndMainPrologue* opened = CWndMainPrologue::GetInstance()) opened->CheckPrologueEnd(false);
        } else if (prologue) {
            prologue->CheckPrologueEnd(true);
        }
        return;
    }
    CRootLayer* root = CRootLayer::GetInstance();
    // An open title ends the call, so repeated calls open no second title and no second login
    // window.
    if (root->FindFrame("CWndMainTitle")) return;
    if (LoadingDone(loadComplete)) {
        if (CFTP_Loading::GetInstance()) CFTP_Loading::DestroyInstance();
        root->OpenUIFrame("CWndMainTitle", 0, true, true);
        if (CConnectManager* connect = CConnectManager::GetInstance()) connect->OpenLoginWindow();
        // Stays on screen beneath the title, but is no longer the background asked for.
        ClearInstance();
    } else {
        MakeRollingPage();
    }
    // While loading goes on there is normally no title yet, and this does nothing.
    if (CWndMainTitle* title = CWndMainTitle::GetInstance()) title->SetBackGroundMusic();
}

void CWndTitleBackground::MakeRollingPage() {
    // The flag is set before the building starts, so a failed scroll control is not retried on
    // each progress call.
    if (m_bRollingPageMade) return;
    m_bRollingPageMade = true;
    // The content is six views wide and the view is one. With a width of 1280 the content is 7680
    // wide, and picture 3 starts at x = 3840.
    const Size size = getContentSize();
    m_pRollingPage = CFactoryControl::MakeScrollControl(Vec2(0, 0), Size(size.width * 6, size.height), size,
                                                        CScrollControl::kDirectionHorizontal, false, false,
                                                        plat::core::Color4B(0, 0, 0, 0));
    if (!m_pRollingPage) {
        CLogText::LogMobile(plat::core::kInfo, "title: the loading pictures could not be made");
        return;
    }
    addChild(m_pRollingPage);
    m_pRollingPage->ScrollPageEnable(true, false);
    if (CScrollPage* page = m_pRollingPage->GetScrollPage()) page->setPositionY(85);
    for (int i = 0; i < 6; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "updater/loading/loading_background_%02d.png", i);
        plat::scene::Sprite* picture = plat::scene::Sprite::create(name);
        // A missing picture leaves its page empty; the others keep their places, since x comes
        // from i and not from a count of loaded pictures.
        if (!picture) {
            CLogText::LogMobile(plat::core::kInfo, "title: no loading picture %s", name);
            continue;
        }
        picture->setAnchorPoint(Vec2(0, 0));
        picture->setPosition(size.width * static_cast<float>(i), 0);
        m_pRollingPage->GetLayer()->addChild(picture, 0);
    }
}

// The pointer is nulled with the removal, so a second call returns at once and GetStatusLabel
// never hands out a removed label.
void CWndTitleBackground::RemoveLabel() {
    if (!m_pStatusLabel) return;
    m_pStatusLabel->removeFromParentAndCleanup(true);
    m_pStatusLabel = nullptr;
}

// ---- Installed by the floor list.
void InstallWndTitleBackground() {
    INSTALL_FRAME_WINDOW(CWndTitleBackground, 53);
}
