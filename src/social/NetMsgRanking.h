#pragma once
#include "net/NetMsgHandler.h"

class CAr;
class CObj2D;

// The game connection's handler of rankings: a list asked for by its load date key (2768 out), a list
// answer (2768 in) and the player's own rows (2769). Both answers are taken only for a player object.
class CNetMsgRanking : public CNetMsgHandler {
public:
    static CNetMsgRanking* GetInstance();

    void AddMessage() override;
    // i32 load date key | u8 ranking kind | u8 race scope, encrypted.
    void SendRankingInfo(int loadDateKey, int kind, int race);

    void OnRankingInfo(CAr& ar, CObj2D* obj);
    void OnMyRankingInfo(CAr& ar, CObj2D* obj);
};
