#pragma once
#include <string>

class CNetMobile;

// What the connections tell whoever leads the connecting (the edition's connect manager): each
// connection's success, failure and close, and the operator's kick. The connect manager registers how
// to reach it; null while there is none.
struct INetConnectListener {
    virtual void OnAccountConnected() = 0;
    virtual void OnAccountConnectFailed() = 0;
    virtual void OnGameServerConnected() = 0;
    virtual void OnGameServerConnectFailed() = 0;
    virtual void OnConnectionClosed(CNetMobile* connection) = 0;
    // The operator ended the session (an abnormal trade among the reasons), or said why it will.
    virtual void OnKickedByOperator(bool bAbnormalTrade) = 0;
    virtual void OnKickReason(std::string reason) = 0;

protected:
    ~INetConnectListener() = default;
};

using NetConnectListenerHook = INetConnectListener* (*)();
void SetNetConnectListenerHook(NetConnectListenerHook pfnHook);
INetConnectListener* GetNetConnectListener();
