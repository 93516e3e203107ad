#pragma once

// What the intro and the low-device notice ask of the application: to open the patch and loading
// screen. The application object implements it; the windows find it as the engine's application.
struct IUpdaterOpener {
    virtual void OpenUpdater() = 0;

protected:
    ~IUpdaterOpener() = default;
};
