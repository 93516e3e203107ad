#pragma once
#include "net/NetMsgHandler.h"

class CAr;
class CObj2D;

// The game connection's handler of the labyrinth: the entry, leave and time-charge requests, and the
// server's times, war records and statue hit points, kept in CLabyrinth.
//
// Out: 3168 u16 labyrinth record id; 3169 no body; 3170 u8 content type (24, 25, 28), u8 charge items.
// In:  3168, 3169 no body; 3171 3 x u32 seconds (Menegroth, hell garden, lost shelter);
//      3172 u8 statue, i32 maximum, i32 current hit points; 3173 u32 zone, u8 race, bool war (also from
//      the chatting connection).
// A cut body is logged and dropped whole.
class CNetMsgLabyrinth : public CNetMsgHandler {
public:
    static CNetMsgLabyrinth* GetInstance();

    void AddMessage() override;

    void SendLabyrinthEnter(int id);
    void SendLabyrinthOut();
    void SendLabyrinthExtensionTime(int contentType, int count);

    void OnLabyrinthEnter(CAr& ar, CObj2D* obj);
    void OnLabyrinthOut(CAr& ar, CObj2D* obj);
    void OnLabyrinthChangeTime(CAr& ar, CObj2D* obj);
    void OnHellgardenStatueHp(CAr& ar, CObj2D* obj);
    void OnHellgardenWarInfo(CAr& ar, CObj2D* obj);
};
