#pragma once
#include <limits>
#include <string>

#include "core/Timer.h"
#include "data/QuestId.h"
#include "net/NetMsgHandler.h"

class CAr;
class CCtrl2D;
class CObj2D;

// The game connection's handler of the quest messages: the NPC talk answer (828), quest commands (566),
// quest status (829), quest dialogues (576), and the requests the windows and the tracker send. The
// handlers change the quest model, then refresh the tracker, the acceptable count and the windows.
class CNetMsgQuest : public CNetMsgHandler {
public:
    static CNetMsgQuest* GetInstance();

    void AddMessage() override;

    void OnQuestList(CAr& ar, CObj2D* obj);
    void OnQuestCommand(CAr& ar, CObj2D* obj);
    void OnQuestStatus(CAr& ar, CObj2D* obj);
    void OnQuestDialog(CAr& ar, CObj2D* obj);
    void OnDailyQuestInfo(CAr& ar, CObj2D* obj);
    void OnDailyQuestListAll(CAr& ar, CObj2D* obj);
    void OnDailyQuestSummaryCnt(CAr& ar, CObj2D* obj);
    void OnDailyQuestChangeCnt(CAr& ar, CObj2D* obj);
    void OnDailyQuestReward(CAr& ar, CObj2D* obj);
    void OnDailyQuestAccumulateReward(CAr& ar, CObj2D* obj);
    void OnLocalQuestInfo(CAr& ar, CObj2D* obj);
    void OnLocalQuestDelete(CAr& ar, CObj2D* obj);
    void OnLocalQuestReward(CAr& ar, CObj2D* obj);
    void OnLocalQuestChangeCnt(CAr& ar, CObj2D* obj);
    void OnLocalQuestResetDaily(CAr& ar, CObj2D* obj);
    // 596: BYTE category, BYTE index, the quest that completed its chapter.
    void OnChapterCompleted(CAr& ar, CObj2D* obj);

    // 327: STRING character key, BOOL talk. An empty key sends nothing.
    void SendRequestNPC(CCtrl2D* npc, bool talk);
    void SendRequestNPCWithCharacterKey(const std::string& key, bool talk);
    // 328: WORD category, WORD index.
    void SendRequestQuest(int category, int index);
    // 566: BOOL force, BYTE command, SHORT category, BYTE index. Giving up a done quest (command 2
    // without force) sends nothing; the tracker is refreshed either way.
    void SendQuestCommand(int command, bool force, int category, int index);
    // 576: WORD category, WORD index.
    void SendQuestDialog(int category, int index);

    // Daily quests: 3088 accept, 3089 complete at once, 3090 claim the reward (BYTE id each), 3091 renew
    // (no body), 3096 claim an accumulated reward (BYTE index).
    void SendDailyQuestActivity(int id) { SendByte(3088, id); }
    void SendDailyQuestImmediateComplete(int id) { SendByte(3089, id); }
    void SendDailyQuestReward(int id) { SendByte(3090, id); }
    void SendDailyQuestRenewal();
    void SendDailyQuestAccumulateReward(int index) { SendByte(3096, index); }
    // Local quests: 1552 accept, 1553 give up, 1554 complete (WORD id each).
    void SendLocalQuestAccept(int id) { SendWord(1552, id); }
    void SendLocalQuestDelete(int id) { SendWord(1553, id); }
    void SendLocalQuestComplete(int id) { SendWord(1554, id); }

    // True at most once per 0.3 s (the first call passes).
    bool IsSendDelayMsgTimeOver();
    // The quest-target outlines of the zone's controls and movers, after the quests changed.
    void UpdateQuestTarget();
    // The delay runs out now, whatever the clock reads later: the next request goes at once (a new
    // session, a clock set anew).
    void ResetSendDelay() { m_sendDelay = RunOutDelay(); }

private:
    // An NPC's talk ends the timed gauge over the field.
    static void CloseProgressBar();
    void SendByte(unsigned short code, int value);
    void SendWord(unsigned short code, int value);

    // Run out from the start whatever the clock read when the handler was made: the handler is a
    // static, made before a clock that starts anew (the tests' stepped one) could be in use, and its
    // first request must pass.
    static CTimer<double> RunOutDelay() {
        CTimer<double> delay(static_cast<double>(0.3f), true);
        delay.SetEndTime(std::numeric_limits<double>::lowest());
        return delay;
    }
    CTimer<double> m_sendDelay = RunOutDelay();
};
