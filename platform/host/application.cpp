/*
 * Registers the application constructed last, records the addresses the game asks to open, and
 * finds the C function through which a host obtains its application. The recorded addresses sit
 * behind one mutex, so different threads can add and read them.
 */
#include "platform/host/application.h"

#include <dlfcn.h>

#include <mutex>

#include "platform/core/log.h"

namespace plat::host {
namespace {
Application* g_application = nullptr;
std::mutex g_urlMutex;
std::vector<std::string> g_openedURLs;
} // namespace

bool Application::openURL(const std::string& url) {
    std::lock_guard<std::mutex> lock(g_urlMutex);
    g_openedURLs.push_back(url);
    plat::core::Log::write(plat::core::kInfo, "host", "open url " + url + ": recorded, no browser on this machine");
    return false;
}

std::vector<std::string> Application::openedURLs() {
    std::lock_guard<std::mutex> lock(g_urlMutex);
    return g_openedURLs;
}

void Application::clearOpenedURLs() {
    std::lock_guard<std::mutex> lock(g_urlMutex);
    g_openedURLs.clear();
}

Application::Application() {
    g_application = this;
}

Application::~Application() {
    // With A built before B, destroying A has to leave B current, so only the registered object
    // clears the pointer.
    if (g_application == this) g_application = nullptr;
}

Application* Application::getInstance() {
    return g_application;
}

ApplicationFactory findApplicationFactory() {
    void* symbol = dlsym(RTLD_DEFAULT, kApplicationFactorySymbol);
    if (!symbol) {
        // The linker may have left the library out when nothing else of it was used; it stays loaded
        // for the life of the process.
        if (void* library = dlopen("libumbrafel.so", RTLD_NOW | RTLD_GLOBAL))
            symbol = dlsym(library, kApplicationFactorySymbol);
    }
    // Reached with null both when the library cannot be loaded and when it loads but lacks the
    // symbol.
    if (!symbol) {
        core::Log::write(core::kInfo, "plat", "host: the library exports no application");
        return nullptr;
    }
    return reinterpret_cast<ApplicationFactory>(symbol);
}

} // namespace plat::host
