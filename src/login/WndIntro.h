#pragma once
#include <functional>
#include <string>

#include "login/WndTitleBackground.h"
#include "ui/FrameLayer.h"
#include "ui/UpdaterOpener.h"

namespace plat::scene {
class Layer;
class Sprite;
} // namespace plat::scene

// The edition's intro window, the first screen: a white backdrop, the edition's logos, then the SDK
// layer's permission check. Once patching may start and the title background shows, it deletes itself
// and calls the application back (IUpdaterOpener::OpenUpdater), exactly once.
//
// Every edition's intro class derives from CWndIntro; whichever is open is CWndIntro's instance.
class CWndIntro : public CFrameLayer {
    RTTI_DECLARE(CWndIntro)
public:
    static CWndIntro* GetInstance() { return m_pInstance; }
    static void ClearInstance() { m_pInstance = nullptr; }
    // Every edition's intro shares the intro frame id.
    int GetFrameId() const override { return 37; }
    // Shown before the layout tables are read (the data load reads them after patching): the window is
    // built from a record made in code, frame id 37 of the UI design size, without caption or image;
    // then the SDK layer is started (the default layer starts the default intro's logos at once).
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;

    void SetAppDlgtTarget(IUpdaterOpener* app) { m_pAppDlgtTarget = app; }
    IUpdaterOpener* GetAppDlgtTarget() const { return m_pAppDlgtTarget; }

    // The logo sequence; the base has none.
    virtual void StartLogo() {}
    // Whether the intro starts its logos itself once built (no SDK layer starts it).
    virtual bool StartsOwnLogos() const { return false; }
    // The logos are over: the permission check is asked for, then the title background may show.
    virtual void EndLogo();
    // Asks the SDK layer for its permission check (also the title background's and a failed SDK
    // login's way back to it).
    virtual void SetLoginUi();
    // A message box's answer by its control id; only the Corvatine intro reacts (OK, 1484).
    virtual void OnCorvatineLoginFail(int) {}
    void ApkVersionCheckEnd();
    // The platform allows patching to start (its permission answer).
    void StartFTP() { m_bStartFTP = true; }

    // Every frame (scheduled as "OnUpdate"): without the application nothing; once patching may start
    // and the title background is visible, the hand-off to the updater; else, once the logos ended,
    // the title background is shown.
    void CheckFTPUpdate();
    bool IsLogoStarted() const { return m_bLogoStarted; }
    bool IsLogoEnded() const { return m_bLogoEnded; }
    bool IsStartFTP() const { return m_bStartFTP; }

    static CWndIntro* m_pInstance;

protected:
    CWndIntro() = default;
    ~CWndIntro() override;

    // One logo: the image fades in at the UI centre over 0.5 s, stays 1 s, fades out over 0.5 s, then
    // `next` runs. The faded sprite stays in the window. A missing image is passed over after the same
    // 2 s (logged), so a build without the pictures still reaches the permission check.
    void RunLogo(const std::string& image, std::function<void()> next, float hold = 1.0f);
    // The store step: its image shown at once, 1 s, a fade-out over 1 s, then `next`.
    void RunGoogleLogo(std::function<void()> next);
    void RunAfter(plat::scene::Node* on, float delay, std::function<void()> next);

    IUpdaterOpener* m_pAppDlgtTarget = nullptr;
    bool m_bLogoStarted = false;
    bool m_bLogoEnded = false;
    bool m_bStartFTP = false;
};

// The default edition's intro: a 0.3 s pause, then the logo "intro/logo_bkg.png". The default SDK
// layer starts it while the window is built.
class CWndIntroNone : public CWndIntro {
    RTTI_DECLARE(CWndIntroNone)
public:
    static CRTTI* CreateObject();
    // The open intro when it is the default one, else null.
    static CWndIntroNone* GetInstance();
    void StartLogo() override;
};

// The Corvatine intro: the start cover hides the backdrop until the SDK's start (StartLogo through
// "initSuccess"), then the publisher's, the developer's and the rating logos; the SDK's permission
// answer ("checkPermission") lets patching start.
class CWndIntroCorvatine : public CWndIntro {
    RTTI_DECLARE(CWndIntroCorvatine)
public:
    static CRTTI* CreateObject();
    static CWndIntroCorvatine* GetInstance();
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    void StartLogo() override;
    void OnCorvatineLoginFail(int controlId) override;
    plat::scene::Sprite* GetStartCover() const { return m_pStartCover; }

private:
    plat::scene::Sprite* m_pStartCover = nullptr; // a child
    plat::scene::Layer* m_pLogoLayer = nullptr;   // a child
};

// The editions whose SDK layers start no intro: each starts its own logos when it is built.
class CWndIntroQuintarbrook : public CWndIntro {
    RTTI_DECLARE(CWndIntroQuintarbrook)
public:
    static CRTTI* CreateObject();
    bool StartsOwnLogos() const override { return true; }
    // The store's logo, then "intro/logo_bkg_twn.png".
    void StartLogo() override;
};

class CWndIntroVorn : public CWndIntro {
    RTTI_DECLARE(CWndIntroVorn)
public:
    static CRTTI* CreateObject();
    bool StartsOwnLogos() const override { return true; }
    // The store's logo, then "intro/vorn_bg.png"; at its end, with the SDK logging in, the SDK's
    // automatic login is asked for; else the permission check is asked a second time.
    void StartLogo() override;
};

// The Glimmerox intro: the store's frame animation ("intro/sequence_w/game_intro_w_2.png" to
// "..._45.png", one every 0.066 s or more, fading in over the first frames and out over the last),
// then "intro/logo_bkg.png" and "intro/meravon.png".
class CWndIntroGlimmerox : public CWndIntro {
    RTTI_DECLARE(CWndIntroGlimmerox)
public:
    static CRTTI* CreateObject();
    bool StartsOwnLogos() const override { return true; }
    void StartLogo() override;
    int GetStoreFrame() const { return m_nFrame; }

private:
    void OneStoreOnUpdate(float dt);

    int m_nFrame = 0;
    float m_fElapsed = 0;
    plat::scene::Sprite* m_pFrameSprite = nullptr; // a child
    float m_fAlpha = 0;
};
