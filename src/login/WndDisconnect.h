#pragma once
#include <string>

#include "ui/FrameLayer.h"

// Shown when the game connection closes while the player is in the field: back to the login, or a
// reconnect (through the publisher's SDK in the Corvatine and Glimmerox SDK logins). Its message says
// so when the account was logged in on another device.
class CWndDisconnect : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndDisconnect)
public:
    enum { IDC_MESSAGE = 1371, IDC_LOGIN = 1425, IDC_CONNECT = 1151 };
    static constexpr int kZOrder = 2000;

    int GetFrameId() const override { return 1057; }
    bool Initialize(plat::scene::Node* parent, unsigned long anchor) override;
    void OnButtonClick(plat::core::Ref* sender, int id) override;

    void OnBnClickedLogin();
    void OnBnClickedConnect();
    // The SDK delivered a fresh server list: reconnect when it still holds the chosen server with the
    // client's version, else back to the title and login.
    void OnServerList();
    // The Glimmerox SDK's re-sign-in answer.
    void OnGlimmerOxReConnect(bool ok);

    // 1 after the back-to-login button, 3 after the reconnect button.
    int m_nConnectTarget = 1;

protected:
    ~CWndDisconnect() override;

private:
    plat::scene::Node* m_pLoginButton = nullptr;   // control 1425, a child
    plat::scene::Node* m_pConnectButton = nullptr; // control 1151, a child
};

// The waiting popup the root layer shows while a connection is made or is slow (CRootLayer::
// OpenWaitingPopup); above the disconnect window when that is open.
class CWndWaiting : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndWaiting)
public:
    static constexpr int kZOrder = 901;

    int GetFrameId() const override { return 1109; }
    bool Initialize(plat::scene::Node* parent, unsigned long anchor) override;
    // The text is not shown.
    void SetString(const std::string&) {}
};
