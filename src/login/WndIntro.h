#pragma once
#include "ui/FrameLayer.h"

class CGameApp;

// The edition's intro window, the first screen: it starts the publisher SDK and, once the title
// background shows and patching may start, calls the application back (CGameApp::OpenUpdater). Until
// the intro screens are built the windows only keep the application they were given.
//
// Every edition's intro class derives from CWndIntro; whichever is open is CWndIntro's instance.
class CWndIntro : public CFrameLayer {
    RTTI_DECLARE(CWndIntro)
public:
    static CWndIntro* GetInstance() { return m_pInstance; }
    static void ClearInstance() { m_pInstance = nullptr; }
    // Every edition's intro shares the intro layout.
    int GetFrameId() const override { return 37; }

    void SetAppDlgtTarget(CGameApp* app) { m_pAppDlgtTarget = app; }
    CGameApp* GetAppDlgtTarget() const { return m_pAppDlgtTarget; }

    static CWndIntro* m_pInstance;

protected:
    CWndIntro() = default;

private:
    CGameApp* m_pAppDlgtTarget = nullptr;
};

// The intro classes the editions name (CTargetManager).
#define INTRO_WINDOW_DECLARE(cls)                                                                            \
    class cls : public CWndIntro {                                                                           \
        RTTI_DECLARE(cls)                                                                                    \
    public:                                                                                                  \
        static CRTTI* CreateObject();                                                                        \
    };
INTRO_WINDOW_DECLARE(CWndIntroNone)
INTRO_WINDOW_DECLARE(CWndIntroCorvatine)
INTRO_WINDOW_DECLARE(CWndIntroVorn)
INTRO_WINDOW_DECLARE(CWndIntroQuintarbrook)
INTRO_WINDOW_DECLARE(CWndIntroGlimmerox)
#undef INTRO_WINDOW_DECLARE

// The title background the intro shows over.
class CWndTitleBackground : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndTitleBackground)
public:
    int GetFrameId() const override { return 53; }
};
