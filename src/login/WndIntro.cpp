#include "login/WndIntro.h"

CWndIntro* CWndIntro::m_pInstance = nullptr;

RTTI_IMPLEMENT(CWndIntro, CFrameLayer, nullptr, &CWndIntro::ClearInstance)
static const CFrameLayerFinder s_frameFinderIntro(37, "CWndIntro");

#define INTRO_WINDOW_IMPLEMENT(cls)                                                                          \
    CRTTI* cls::CreateObject() {                                                                             \
        cls* object = new (std::nothrow) cls;                                                                \
        if (object) CWndIntro::m_pInstance = object;                                                         \
        return object;                                                                                       \
    }                                                                                                        \
    RTTI_IMPLEMENT(cls, CWndIntro, &cls::CreateObject, &CWndIntro::ClearInstance)                            \
    static const CFrameLayerFinder s_frameFinder##cls(37, #cls);
INTRO_WINDOW_IMPLEMENT(CWndIntroNone)
INTRO_WINDOW_IMPLEMENT(CWndIntroCorvatine)
INTRO_WINDOW_IMPLEMENT(CWndIntroVorn)
INTRO_WINDOW_IMPLEMENT(CWndIntroQuintarbrook)
INTRO_WINDOW_IMPLEMENT(CWndIntroGlimmerox)
#undef INTRO_WINDOW_IMPLEMENT

FRAME_INSTANCE_IMPLEMENT(CWndTitleBackground, CFrameLayer)
static const CFrameLayerFinder s_frameFinderTitle(53, "CWndTitleBackground");
