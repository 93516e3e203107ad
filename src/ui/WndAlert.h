#pragma once
#include <functional>
#include <string>
#include <vector>

#include "ui/Event.h"

// The common message box. This stand-in keeps what was asked of the box (every request in order, the
// current text, button set and callback) until the window itself is built; Press plays a button as the
// player would.
//
// Button sets: 1 OK; 2 Cancel and OK; 3 No and Yes. Event values given to the callback: OK 0, Cancel 1,
// Yes 2, No 3.
class CWndAlert {
public:
    enum { ALERT_OK = 1484, ALERT_CANCEL = 1078, ALERT_YES = 1715, ALERT_NO = 1449 };

    // One OpenWindow call: the text, the button set, whether a callback came with it and the remaining
    // arguments as given.
    struct Request {
        std::string text;
        int type = 0;
        bool hasCallback = false;
        int width = 0;
        int height = 0;
        bool flag1 = false;
        bool flag2 = false;
        bool flag3 = false;
        int option = 0;
    };

    // Opens the box (or reuses the open one) with a new message; the earlier callback is dropped.
    static CWndAlert* OpenWindow(const std::string& text, int type, std::function<void(CEvent*)> callback,
                                 int width = 300, int height = 144, bool flag1 = false, bool flag2 = true,
                                 bool flag3 = false, int option = 0);
    // The open box or null.
    static CWndAlert* GetInstance() { return m_pInstance; }
    static void DestroyInstance();

    // Plays a press of the button with this control id: the callback runs with the button's event
    // value, then the box closes.
    void Press(int controlId);

    // The box's z-order (raised above the disconnect window by the connection flow).
    void setLocalZOrder(int z) { m_nLocalZOrder = z; }
    int getLocalZOrder() const { return m_nLocalZOrder; }

    const std::string& GetText() const { return m_strText; }
    int GetType() const { return m_nType; }
    bool HasCallback() const { return static_cast<bool>(m_callback); }
    const std::vector<Request>& GetRequests() const { return m_vecRequests; }
    const Request* GetLastRequest() const { return m_vecRequests.empty() ? nullptr : &m_vecRequests.back(); }
    // How many messages the box was opened with since the process started.
    static int GetOpenCount() { return m_nOpenCount; }

    static CWndAlert* m_pInstance;

private:
    CWndAlert() = default;

    std::string m_strText;
    int m_nType = 0;
    int m_nLocalZOrder = 0;
    std::function<void(CEvent*)> m_callback;
    std::vector<Request> m_vecRequests;
    static int m_nOpenCount;
};
