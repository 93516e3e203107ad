#pragma once

class CEvent;

// Tells the screen what the connections need shown: a connection waits for its server (the waiting
// popup opens) or waits no longer, and the player's answer to a quit question; the composition root
// hands them to the root layer.
struct IConnectionScreen {
    virtual void OpenWaitingPopup() = 0;
    virtual void DeleteWaitingPopup() = 0;
    virtual void GameQuit(CEvent* event) = 0;

protected:
    ~IConnectionScreen() = default;
};

// The screen, or null while none is wired.
void SetConnectionScreen(IConnectionScreen* screen);
IConnectionScreen* GetConnectionScreen();
