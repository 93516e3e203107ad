#pragma once

class CEvent;
class CFrameLayer;

// What the connection manager asks of and tells the start windows above it: the open login window
// (which a window just opened becomes, and which is forgotten when deleted), its restart and its
// answer to a message box, the title screen's music, and the disconnect window; the login windows
// register. Until they do no window is open and nothing is told.
struct ILoginScreens {
    virtual CFrameLayer* GetLoginWindow() const = 0;
    // The window just opened becomes the login window; null, or a window that is none, leaves none.
    virtual void SetLoginWindow(CFrameLayer* frame) = 0;
    virtual void ClearLoginWindow() = 0;
    // False, doing nothing, when no login window is open.
    virtual bool ReStartLogin() = 0;
    virtual void OnLoginEvent(CEvent* event) = 0;
    virtual void StartTitleMusic() = 0;
    virtual CFrameLayer* GetDisconnectWindow() const = 0;

protected:
    ~ILoginScreens() = default;
};

// The login windows register once; null goes back to none.
void SetLoginScreens(ILoginScreens* windows);
ILoginScreens& GetLoginScreens();
