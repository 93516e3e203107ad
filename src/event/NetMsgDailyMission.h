#pragma once
#include "net/NetMsgHandler.h"

class CAr;
class CObj2D;

// The game connection's handler of daily missions: the reward claim and its answer, a mission's
// progress and the new day. Bound by AddNetMsgHandler.
class CNetMsgDailyMission : public CNetMsgHandler {
public:
    static CNetMsgDailyMission* GetInstance();

    void AddMessage() override;

    // 1808 out: WORD mission id. Lowers the model's waiting count (and, for a mission of type 6, its
    // counter 1) before it goes.
    void SendDailyMissionReward(int id);
    // 1808 in: INT mission id, INT result. 0 shows the mission's rewards, another result a message box.
    void OnDailyMissionReward(CAr& ar, CObj2D* obj);
    // 1809: BOOL; true: WORD id, WORD progress, BYTE state of one mission; false: a new day. A body too
    // short for the mission is dropped with one log line.
    void OnDailyMissionInfo(CAr& ar, CObj2D* obj);
    // 1810: not read.
    void OnDailyMissionQuestInfo(CAr& ar, CObj2D* obj);
    // 1812 in: INT category, INT index, string node, DWORD target id, SHORT x, SHORT z, BYTE flag; when
    // addressed to an object the auto-play moves to the target.
    void OnDailyMissionPlayerAutoMove(CAr& ar, CObj2D* obj);
    // 1810 out, no body; 1811 and 1812 out: SHORT, SHORT, BYTE. No screen sends them.
    void SendDailyMissionQuestInfo();
    void SendDailyMissionReplaceWithCoin(int a, int b, int c);
    void SendDailyMissionPlayerAutoMove(int a, int b, int c);
};
