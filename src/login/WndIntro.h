#pragma once
#include "ui/FrameLayer.h"

class CGameApp;

// The edition's intro window, the first screen: it plays the edition's logos, has the platform check
// that patching may start and, once the title background shows, deletes itself and calls the
// application back (CGameApp::OpenUpdater).
//
// The logo sequences and the platform's checks come with the intro screens; until then an intro counts
// its logos as ended and patching as allowed from the start (logged), so the hand-off runs as it will:
// the first update shows the title background, the next one hands over.
//
// Every edition's intro class derives from CWndIntro; whichever is open is CWndIntro's instance.
class CWndIntro : public CFrameLayer {
    RTTI_DECLARE(CWndIntro)
public:
    static CWndIntro* GetInstance() { return m_pInstance; }
    static void ClearInstance() { m_pInstance = nullptr; }
    // Every edition's intro shares the intro layout.
    int GetFrameId() const override { return 37; }
    // Shown before the layout tables are read (the data load reads them after patching): the window is
    // built from a record made in code, frame id 37 of the UI design size, without caption or image.
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;

    void SetAppDlgtTarget(CGameApp* app) { m_pAppDlgtTarget = app; }
    CGameApp* GetAppDlgtTarget() const { return m_pAppDlgtTarget; }

    // Every frame (scheduled as "OnUpdate"): without the application nothing; once patching may start
    // and the title background is visible, the hand-off to the updater; else, once the logos ended,
    // the title background is shown.
    void CheckFTPUpdate();
    bool IsLogoEnded() const { return m_bLogoEnded; }
    // The SDK's version check is over: asks the SDK layer for its permission check.
    void ApkVersionCheckEnd();
    bool IsStartFTP() const { return m_bStartFTP; }

    static CWndIntro* m_pInstance;

protected:
    CWndIntro();
    ~CWndIntro() override;

    CGameApp* m_pAppDlgtTarget = nullptr;
    bool m_bLogoEnded = false;
    bool m_bStartFTP = false;
};

// The intro classes the editions name (CTargetManager).
#define INTRO_WINDOW_DECLARE(cls)                                                                            \
    class cls : public CWndIntro {                                                                           \
        RTTI_DECLARE(cls)                                                                                    \
    public:                                                                                                  \
        static CRTTI* CreateObject();                                                                        \
    };
INTRO_WINDOW_DECLARE(CWndIntroVorn)
INTRO_WINDOW_DECLARE(CWndIntroQuintarbrook)
INTRO_WINDOW_DECLARE(CWndIntroGlimmerox)
#undef INTRO_WINDOW_DECLARE

// The Corvatine intro: the publisher SDK's start begins its logos (StartLogo), its permission check
// lets patching start (StartFTP). The logos are not built yet: starting them only records the start.
class CWndIntroCorvatine : public CWndIntro {
    RTTI_DECLARE(CWndIntroCorvatine)
public:
    static CRTTI* CreateObject();
    // The open intro when it is the Corvatine one, else null.
    static CWndIntroCorvatine* GetInstance();

    void StartLogo();
    void StartFTP();
    bool IsLogoStarted() const { return m_bLogoStarted; }

private:
    bool m_bLogoStarted = false;
};

// The default edition's intro. Its logo sequence is started by the SDK layer (an edition without an
// SDK starts it at once); the logos are not built yet, so starting them only records the start.
class CWndIntroNone : public CWndIntro {
    RTTI_DECLARE(CWndIntroNone)
public:
    static CRTTI* CreateObject();
    // The open intro when it is the default one, else null.
    static CWndIntroNone* GetInstance();

    void StartLogo();
    bool IsLogoStarted() const { return m_bLogoStarted; }

private:
    bool m_bLogoStarted = false;
};

// The title background the intro shows over. It opens hidden while an intro is open; the intro shows
// it once its logos ended.
class CWndTitleBackground : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndTitleBackground)
public:
    CWndTitleBackground();
    int GetFrameId() const override { return 53; }
    // Built, like the intro, from a record made in code: frame id 53 of the UI design size.
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;

    // The patch screen's call as loading goes on; `ready` once the data and the sounds are in. The
    // prologue and the main title come with the start screens; until then a ready call, once the game
    // data are loaded, only closes the patch screen (logged).
    void CheckPrologueEnd(bool ready);
    // The background's status label, or null (none is built yet).
    CLabel* GetStatusLabel() const { return m_pStatusLabel; }
    void RemoveLabel();

private:
    CLabel* m_pStatusLabel = nullptr; // a child
};
