#pragma once
#include <string>
#include <vector>

// The application delegate the game's library provides: the host calls it when the app has launched,
// goes to the background and comes back. Its destructor is the game's shutdown.
//
// The library makes its delegate available through one C entry point:
//     extern "C" plat::host::Application* umbrafel_create_application();
// The host program looks the symbol up at start-up and runs with no application when it is absent.
namespace plat::host {

class Application {
public:
    virtual ~Application();
    // Before the view exists (colour and depth bits are fixed here; nothing to set up headless).
    virtual void initGLContextAttrs() {}
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    // The application alive right now, or null.
    static Application* getInstance();

    // The engine's open-URL operation. This machine has no browser: the address is only recorded, in
    // order (openedURLs), and false says that nothing was opened.
    static bool openURL(const std::string& url);
    static std::vector<std::string> openedURLs();
    static void clearOpenedURLs();

protected:
    Application();
};

using ApplicationFactory = Application* (*)();
constexpr const char* kApplicationFactorySymbol = "umbrafel_create_application";

// The library's factory: first among the objects already loaded, then in "libumbrafel.so" (found the
// way the program finds its libraries); null when neither has it.
ApplicationFactory findApplicationFactory();

} // namespace plat::host
