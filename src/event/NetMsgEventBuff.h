#pragma once
#include "net/NetMsgHandler.h"

class CAr;
class CObj2D;

// The game connection's handler of event buffs: 2160 replaces the buff list, 2161 removes nothing. The
// chatting connection passes on 2162 (the same list) and 3224 (the growth-support switch).
class CNetMsgEventBuff : public CNetMsgHandler {
public:
    static CNetMsgEventBuff* GetInstance();

    void AddMessage() override;

    // 2160 and 2162: the buff list (layout at CEventBuffMgr::EventBuffAdd).
    void OnEventBuffAdd(CAr& ar, CObj2D* obj);
    // 2161: not read.
    void OnEventBuffRemove(CAr& ar, CObj2D* obj);
    // 3224: u8 switch (not 0: on).
    void OnContentOpenSupport(CAr& ar, CObj2D* obj);
};
