#pragma once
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

    // True at most once per 0.3 s (the first call passes).
    bool IsSendDelayMsgTimeOver();

private:
    CTimer<double> m_sendDelay{static_cast<double>(0.3f), true};
};
