#pragma once
#include "ui/FrameLayer.h"

class CEvent;

// The base of the login windows (the edition picks the class, CWndLoginAccount by default). Stand-in:
// counts the restarts it was asked for.
class CWndLogin : public CFrameLayer {
    RTTI_DECLARE(CWndLogin)
public:
    // The open login window or null.
    static CWndLogin* GetInstance() { return m_pInstance; }
    static void ClearInstance() { m_pInstance = nullptr; }

    virtual void ReStartLogin(CEvent*) { ++m_nRestarts; }
    // The callback of the message boxes the connection flow shows over the login; does nothing here.
    virtual void OnEventLinstner(CEvent*) {}
    int m_nRestarts = 0;

    static CWndLogin* m_pInstance;
};

// The login window of each edition: the ID and password login of the default edition, and the
// publisher logins of the Corvatine and Glimmerox editions.
#define LOGIN_WINDOW_DECLARE(cls, frameId)                                                                   \
    class cls : public CWndLogin {                                                                           \
        RTTI_DECLARE(cls)                                                                                    \
    public:                                                                                                  \
        static CRTTI* CreateObject();                                                                        \
        int GetFrameId() const override { return frameId; }                                                  \
    };
LOGIN_WINDOW_DECLARE(CWndLoginAccount, 1327)
LOGIN_WINDOW_DECLARE(CWndLoginCorvatine, 1150)
LOGIN_WINDOW_DECLARE(CWndLoginGlimmerox, 1863)
#undef LOGIN_WINDOW_DECLARE
