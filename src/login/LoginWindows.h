#pragma once
#include "login/WndLoading.h"
#include "ui/FrameLayer.h"

// The login and character-selection windows still to come: each so far its runtime class, single instance and
// frame id, so that every frame id opens a window of its own class. Each grows into its own files with its
// feature.
FRAME_WINDOW_DECLARE(CWndWaiting)
FRAME_WINDOW_DECLARE(CWndTermCorvatine)
FRAME_WINDOW_DECLARE(CWndSystemLoginPopUp)
FRAME_WINDOW_DECLARE(CServerSelectPanel)
FRAME_WINDOW_DECLARE(CWndServerIntegratedRaceSelectAlert)
FRAME_WINDOW_DECLARE(CWndServerIntegratedRaceSelectPopup)
FRAME_WINDOW_DECLARE(CWndLoginMobilePopup)
FRAME_WINDOW_DECLARE(CWndLoginMobileTos)

// The in-field reconnect window. So far what the publisher SDKs' answers ask of it: the publisher's
// server list has come (OnServerList), and the result of a Glimmerox re-login.
class CWndDisconnect : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndDisconnect)
public:
    int GetFrameId() const override;
    // Looks the selected server up in the publisher's server list: with the configured version there
    // it reconnects to the game, otherwise (marking the portal user for a re-login on the Corvatine and
    // Quintarbrook SDK editions) it goes back to the title.
    void OnServerList();
    // Success reconnects to the game; failure goes back to the title and the login.
    void OnGlimmerOxReConnect(bool success);
};

// The prologue shown after the prologue video. So far: the video's end starts its animation, which
// is not built yet (the start is recorded).
class CWndMainPrologue : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndMainPrologue)
public:
    int GetFrameId() const override;
    void MakeSpine();
    bool IsSpineStarted() const { return m_bSpineStarted; }

private:
    bool m_bSpineStarted = false;
};

// The title screen.
class CWndMainTitle : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndMainTitle)
public:
    int GetFrameId() const override;
    // Stops the music that plays and plays the title music "01.intro.mp3" of the music folder.
    void SetBackGroundMusic();
};
