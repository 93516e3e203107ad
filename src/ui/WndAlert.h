#pragma once
#include <functional>
#include <string>
#include <vector>

class CEvent;

// The common message box. Until the window itself is part of the client this keeps what it was asked
// to show, in order, so callers and tests can tell what the player would have seen.
class CWndAlert {
public:
    // One OpenWindow call: the text, the button set (1: OK), whether a callback came with it and the
    // remaining arguments as given.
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

    // Opens the box with the text and the button set of `type` and returns it.
    static CWndAlert* OpenWindow(const std::string& text, int type, std::function<void(CEvent*)> callback,
                                 int width, int height, bool flag1, bool flag2, bool flag3, int option);
    // The box, or null while none was opened.
    static CWndAlert* GetInstance() { return m_pInstance; }
    static void DestroyInstance();

    const std::vector<Request>& GetRequests() const { return m_vecRequests; }
    const Request* GetLastRequest() const { return m_vecRequests.empty() ? nullptr : &m_vecRequests.back(); }

private:
    CWndAlert() = default;

    static CWndAlert* m_pInstance;
    std::vector<Request> m_vecRequests;
    std::function<void(CEvent*)> m_callback;
};
