#pragma once
#include <string>
#include <vector>

#include "data/QuestId.h"

class CCtrl2D;
class CMover2D;
class CQuest;
struct PROPQUEST;

// What the auto-play driver, the zone's triggers and touches ask of the player's quests above them (the
// held quests, the quest tracker's rows, the talk request to an NPC); the quest floor registers its
// answer when the library loads. Main thread only.
struct IPlayerQuests {
    // The held quest, null when it is not held (or there are no quests yet).
    virtual CQuest* FindQuest(const QuestId& quest) = 0;
    // The quest's status (1 in progress, 2 succeeded, above 2 completed); -1 when the player neither
    // holds nor completed it (or there are no quests).
    virtual int GetQuestStatus(const QuestId& quest) = 0;
    virtual bool IsSucceed(const CQuest& quest) = 0;
    virtual bool IsEmptyEndCondition(const CQuest& quest, bool deliverCounts) = 0;
    virtual PROPQUEST* GetPropQuest(const CQuest& quest) = 0;

    // Whether the quest tracker is there; its rows of the auto-move (nothing without the tracker).
    virtual bool HasTracker() = 0;
    virtual void SelectAutoMoveQuestPanel(const QuestId& quest) = 0;
    virtual void SelectAutoMoveLocalQuestPanel(int localQuest) = 0;
    virtual void DeleteMoveBtn() = 0;
    // The tracker's row selected for a walk loses its highlight.
    virtual void DeleteSelectEffect() = 0;

    // Asks the server for the talk of an NPC, by the control or by its character key.
    virtual void SendRequestNPC(CCtrl2D* npc, bool talk) = 0;
    virtual void SendRequestNPCWithCharacterKey(const std::string& key, bool talk) = 0;
    // Whether the quest messages' send delay has run out (it then starts again): NPC requests of a tap
    // go at most once a delay.
    virtual bool IsSendDelayMsgTimeOver() = 0;

    // What the movers' quest marks and quest-target outlines ask. Whether the player's category of the
    // quest lists it as done (false without that category).
    virtual bool IsQuestDone(const QuestId& quest) = 0;
    // Whether the quest's start conditions hold for the mover (with its level when asked).
    virtual bool IsBeginCondition(CMover2D* mover, const QuestId& quest, bool checkLevel) = 0;
    // The held quests in progress, categories in order and quests in order within each.
    virtual std::vector<QuestId> GetActivityQuests() = 0;
    // The ids of the local quests in progress.
    virtual std::vector<int> GetProgressLocalQuests() = 0;
    // The race-mission slots that are active.
    virtual std::vector<int> GetActiveRaceMissions() = 0;
    // Whether that race mission is in progress (false without race missions).
    virtual bool IsRaceMissionActivity(int mission) = 0;

protected:
    ~IPlayerQuests() = default;
};

// A player without quests and without a tracker: the world runs without the quest floor. Every answer
// may be replaced one by one.
struct CNoPlayerQuests : IPlayerQuests {
    CQuest* FindQuest(const QuestId&) override { return nullptr; }
    int GetQuestStatus(const QuestId&) override { return -1; }
    bool IsSucceed(const CQuest&) override { return false; }
    bool IsEmptyEndCondition(const CQuest&, bool) override { return false; }
    PROPQUEST* GetPropQuest(const CQuest&) override { return nullptr; }
    bool HasTracker() override { return false; }
    void SelectAutoMoveQuestPanel(const QuestId&) override {}
    void SelectAutoMoveLocalQuestPanel(int) override {}
    void DeleteMoveBtn() override {}
    void DeleteSelectEffect() override {}
    void SendRequestNPC(CCtrl2D*, bool) override {}
    void SendRequestNPCWithCharacterKey(const std::string&, bool) override {}
    bool IsSendDelayMsgTimeOver() override { return true; }
    bool IsQuestDone(const QuestId&) override { return false; }
    bool IsBeginCondition(CMover2D*, const QuestId&, bool) override { return false; }
    std::vector<QuestId> GetActivityQuests() override { return {}; }
    std::vector<int> GetProgressLocalQuests() override { return {}; }
    std::vector<int> GetActiveRaceMissions() override { return {}; }
    bool IsRaceMissionActivity(int) override { return false; }
};

// The quests in use; until the quest floor registers its own, ones of a player without quests.
IPlayerQuests& PlayerQuests();
// Installs the quests (null: the ones without quests); the caller keeps ownership.
void SetPlayerQuests(IPlayerQuests* quests);
