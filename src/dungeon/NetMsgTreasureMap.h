#pragma once
#include "net/NetMsgHandler.h"

class CAr;
class CObj2D;

// The game connection's handler of the treasure hunt: the map information (which refreshes the hunt of
// CTreasureMapMgr), the reward that ends the hunt, and the effect over a player nearby who found one.
//
// 2912 in: bool more, the treasure record (u32 map, u32 zone, i32 x, i32 z, i32 seconds), and when more:
// bool map, and when map the zone-map block, read and dropped:
//   u16 zone, u16 c, c x (u8 kind, u8, string name, u16 x, u16 y; kind 5: u8 m, m x (i32, i32), u8, u8;
//   kind 21: u8, u16, bool), i16, u8, i32, i16 x, i16 y, u8 p, p x (string, i16, i16 x, i16 y),
//   u16 k, k x u16.
// 2913 in: u8 n, n x (u32, u16). 2915 in: no body, addressed to the player who found a treasure.
class CNetMsgTreasureMap : public CNetMsgHandler {
public:
    CNetMsgTreasureMap() = default;
    CNetMsgTreasureMap(CNetMobile* connection, bool addMessage) : CNetMsgHandler(connection, addMessage) {}
    static CNetMsgTreasureMap* GetInstance();

    void AddMessage() override;

    void SendTreasureMapInfo();
    void SendTreasureMapReward();
    void SendTreasureMapReplace();

    void OnTreasureMapInfo(CAr& ar, CObj2D* obj);
    void OnTreasureMapReward(CAr& ar, CObj2D* obj);
    void OnTreasureMapAroundReward(CAr& ar, CObj2D* obj);

    // Reads past the zone-map block of 2912 (nothing of it is kept).
    static void SkipZoneMap(CAr& ar);
};
