#pragma once

class CFrameLayer;
class CUser2D;

// The player information window of the floors above, as the merged server's list shows a listed
// character's preview player in it: given an opened window of that class, it shows the player without
// the attack power and leaves the player to the caller; false for a window of another class (or
// none). The window's floor registers once, when its floor is installed; until then no window is one.
struct IPlayerInfoWindow {
    virtual bool ShowKeptPlayer(CFrameLayer* window, CUser2D* player) = 0;

protected:
    ~IPlayerInfoWindow() = default;
};

// Null goes back to none.
void SetPlayerInfoWindow(IPlayerInfoWindow* window);
IPlayerInfoWindow& GetPlayerInfoWindow();
