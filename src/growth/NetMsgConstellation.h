#pragma once
#include "net/NetMsgHandler.h"

class CAr;
class CObj2D;

// The game connection's handler of constellations: both answers are read and dropped (nothing in the
// client shows constellations yet).
class CNetMsgConstellation : public CNetMsgHandler {
public:
    static CNetMsgConstellation* GetInstance();

    void AddMessage() override;

    // 2352 in: bool, u8, u8.
    void OnConstellationPray(CAr& ar, CObj2D* obj);
    // 2353 in: 4 x u8.
    void OnConstellationComplete(CAr& ar, CObj2D* obj);
    // 2352 out: u8 constellation, u8 star.
    void SendConstellationPray(int constellation, int star);
};
