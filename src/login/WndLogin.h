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
    int m_nRestarts = 0;

    static CWndLogin* m_pInstance;
};

// The ID and password login of the default edition.
class CWndLoginAccount : public CWndLogin {
    RTTI_DECLARE(CWndLoginAccount)
public:
    static CRTTI* CreateObject();
};
