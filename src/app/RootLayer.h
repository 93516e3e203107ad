#pragma once
#include <map>
#include <string>
#include <vector>

class CEvent;
class CFrameLayer;

// The root scene layer. So far its window stack as the connections use it: windows by class name (at
// most one per class), the waiting popup, and the quit request. Every call is kept in the window log, so
// the road through the login screens can be followed before the screens themselves exist.
class CRootLayer {
public:
    static CRootLayer* GetInstance();
    static void DestroyInstance();

    // The open window of that class shown again, or a new one made by class name; null (and logged)
    // when no class of that name is registered.
    CFrameLayer* OpenUIFrame(const char* name, int kind, bool guide, bool action);
    // Hides an open window; it stays open.
    void CloseFrame(const char* name);
    // Removes an open window; false when none of that name is open.
    bool DeleteFrame(const char* name);
    CFrameLayer* FindFrame(const char* name) const;

    void OpenWaitingPopup(const std::string& text);
    void DeleteWaitingPopup();
    bool IsWaitingPopup() const { return m_bWaitingPopup; }

    // The quit handler of the exit questions: OK (1484) ends the game, Cancel (1078) goes back.
    void GameQuit(CEvent* event);
    bool IsQuitRequested() const { return m_bQuitRequested; }

    // "open NAME", "close NAME", "delete NAME", "waiting on", "waiting off", in call order.
    const std::vector<std::string>& GetWindowLog() const { return m_vecWindowLog; }
    void ClearWindowLog() { m_vecWindowLog.clear(); }

    static CRootLayer* m_pInstance;

private:
    CRootLayer() = default;
    ~CRootLayer();

    std::map<std::string, CFrameLayer*> m_mapFrame;
    std::vector<std::string> m_vecWindowLog;
    bool m_bWaitingPopup = false;
    bool m_bQuitRequested = false;
};

extern CRootLayer* CRootLayerInstance;
