#pragma once
#include <string>
#include <vector>

#include "platform/host/application.h"
#include "ui/UpdaterOpener.h"

class CConfig;
class CTargetPlatform;

// The application object the engine makes when the Android layer starts the native side. The engine
// calls it once the view is about to be made (context attributes), once launching has finished (the
// whole start-up below), when the app leaves the screen and when it comes back; its destructor is the
// shutdown.
//
// Start-up, in this order (each step is recorded in the step log under the name given here):
//   "uncompress hook"   the resource-file layer inflates pack entries with Uncompress_Local
//   "help link hook"    help links open through OpenURL
//   "config"            config.txt, acn.txt and the edition objects
//   "sprite caches"     sprite-pack and model caches
//   "view"              the director's GL view ("My Game" when the platform made none)
//   "local portal user" reset
//   "animation"         statistics off, animation interval 1/30 s
//   "view size"         device size, design resolution 1280 x 720 (show all), the four resolutions
//   "resource root"     the configuration's resource path becomes the root
//   "clear colour"      grey 0.40625, alpha 0
//   "resource folder"   the root folder is made
//   "log files"         only when the configuration asks for log files
//   "client version"    the platform's app version, for publisher SDK logins of targets 4 to 6
//   "network"           the socket layer
//   "random seed"       srand48 from the time in seconds
//   "scene"             the root scene and the UI layer at z order 100
//   "slash commands", "client text", "sprite thread", "custom shaders",
//   "zone worker"       80 ms between passes
//   "contents", "message handlers",
//   "file hooks"        the engine's data reader and path maker
//   "intro"             the edition's intro window over the title background
//   "run scene"
//   "market id"         only for targets 5 and 6
// Background: "sender sleep", "zone worker sleep", "animation stopped", "music paused".
// Foreground: "sender sleep", "zone worker sleep", "animation started", "music resumed",
//   "server time".
// Shutdown: "active object", "root layer", "connections", "teardown registry", "pack index",
//   "loader threads" (the layout and language tables, the UI textures and the object ids join the
//   list when their owners exist).
//
// Main thread only.
class CGameApp : public plat::host::Application, public IUpdaterOpener {
public:
    CGameApp();
    ~CGameApp() override;

    // The engine's current application object, or null.
    static CGameApp* GetInstance();
    // The title background's first-login flag (CWndTitleBackground::m_bFirstLogin).
    static bool& bFirstLogin;

    void initGLContextAttrs() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    void SetAppViewSize();
    // The client version for publisher SDK logins (login type 1) of targets 4, 5 and 6: the platform's
    // app version. Other logins and targets keep the configured version, and so does a platform that
    // gives none.
    static void UpdateClientVersion(CConfig& config, CTargetPlatform* platform);
    void initStandardSetting();
    void OpenIntro();
    // The patch and loading screen: called back by the intro window and the low-device notice.
    void OpenUpdater() override;

    // The steps run so far, each as "launch: NAME", "background: NAME", "foreground: NAME" or
    // "shutdown: NAME". The log outlives the application (the shutdown's own steps stay readable);
    // a new application starts it afresh. The host's inspector shows it as the log "launch".
    static const std::vector<std::string>& GetStepLog();

    // What the engine's view is asked for before it is made.
    struct ContextAttributes {
        int red, green, blue, alpha, depth, stencil, multisamplingCount;
    };
    static ContextAttributes GetContextAttributes() { return m_contextAttributes; }

private:
    void Step(const char* phase, const char* name);

    static ContextAttributes m_contextAttributes;
};

// The help control's link opener: the text is a help-page number (leading digits; 0 without any),
// handed to the publisher SDK bridge.
void OpenURL(const std::string& text);

// The library's entry point that the host program looks up.
extern "C" plat::host::Application* umbrafel_create_application();
