#pragma once
#include <string>

#include "net/NetMsgHandler.h"

class CAr;
class CObj2D;

// The game connection's handler of the collaboration event: the partner's registration, the claims and
// the server's answer to a claim.
class CNetMsgCollaboration : public CNetMsgHandler {
public:
    static CNetMsgCollaboration* GetInstance();

    void AddMessage() override;

    // 3005 in: u16 result, i32, u16 count, count x i32. Result 0 shows nothing, any other a message box;
    // the rest is read and dropped.
    void OnCollaborationReward(CAr& ar, CObj2D* obj);

    // 3007 out: string user id.
    void SendPairUserid(const std::string& userId);
    // 3005 out: i32.
    void SendCollaborationReward(int value);
    // 3008 out: i32, i32.
    void SendCollaborationReward(int first, int second);
};
